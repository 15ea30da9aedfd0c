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
        CollectingNotifier collected;
        const SendOperation operation(channels_, collected);
        const TransferProgress progress = [this](std::uint64_t sent, std::uint64_t total) {
            report(sent, total);
        };
        const SendPhaseListener phases = [this](SendPhase phase) {
            QMetaObject::invokeMethod(
                this, [this, phase] { Q_EMIT phaseChanged(phase); }, Qt::QueuedConnection);
        };
        job(TransferHooks{progress, phases, operation, collected});
        // Queued to this object: dropped if the runner is gone by then.
        QMetaObject::invokeMethod(
            this, [this, notices = std::move(collected.notices)] { finish(notices); }, Qt::QueuedConnection);
    });
}

void TransferRunner::finish(const std::vector<Notice>& notices) {
    busy_ = false;
    Q_EMIT finished();
    showWithDetail(notifier_, notices, context_);
}

void TransferRunner::report(std::uint64_t sent, std::uint64_t total) {
    // Thousands of pieces go out; the window needs to hear of a thousand at most.
    const auto permille = total == 0 ? 1000 : static_cast<int>(sent * 1000 / total);
    if (lastPermille_.exchange(permille) == permille) return;
    QMetaObject::invokeMethod(
        this, [this, sent, total] { Q_EMIT progressed(sent, total); }, Qt::QueuedConnection);
}

}  // namespace kq
