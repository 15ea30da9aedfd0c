#include "download/views/transfer_runner.h"

namespace kq {

TransferRunner::~TransferRunner() {
    if (worker_.joinable()) worker_.join();
}

void TransferRunner::start(Job job) {
    if (busy_) return;
    busy_ = true;
    // The previous worker has already handed its end back, so this join is immediate.
    if (worker_.joinable()) worker_.join();
    lastPermille_ = -1;
    Q_EMIT started();
    worker_ = std::jthread([this, job = std::move(job)] {
        job([this](std::uint64_t sent, std::uint64_t total) { report(sent, total); });
        // Queued to this object: dropped if the runner is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this] {
                busy_ = false;
                Q_EMIT finished();
            },
            Qt::QueuedConnection);
    });
}

void TransferRunner::report(std::uint64_t sent, std::uint64_t total) {
    // Thousands of pieces go out; the window needs to hear of a thousand at most.
    const auto permille = total == 0 ? 1000 : static_cast<int>(sent * 1000 / total);
    if (lastPermille_.exchange(permille) == permille) return;
    QMetaObject::invokeMethod(
        this, [this, sent, total] { Q_EMIT progressed(sent, total); }, Qt::QueuedConnection);
}

}  // namespace kq
