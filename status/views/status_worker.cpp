#include "status/views/status_worker.h"

namespace kq {

StatusWorker::~StatusWorker() {
    if (worker_.joinable()) worker_.join();
}

void StatusWorker::start(Read read) {
    if (busy_) return;
    busy_ = true;
    // The previous read has already handed its result back, so this join is immediate.
    if (worker_.joinable()) worker_.join();
    emit started();
    worker_ = std::jthread([this, read = std::move(read)] {
        StatusResult result = read();
        // Queued to this object: dropped if the worker is gone by then.
        QMetaObject::invokeMethod(
            this, [this, result = std::move(result)]() mutable { finish(std::move(result)); },
            Qt::QueuedConnection);
    });
}

void StatusWorker::finish(StatusResult result) {
    result_ = std::move(result);
    busy_ = false;
    emit finished();
}

}  // namespace kq
