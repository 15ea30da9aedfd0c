#include "settings/views/background_sender.h"

namespace kq {

BackgroundSender::BackgroundSender(ConnectionRecord record, ChannelProvider& channels, Notifier& notifier,
                                   QObject* parent)
    : QObject(parent), record_(std::move(record)), operation_(channels, notifier) {}

BackgroundSender::~BackgroundSender() {
    if (worker_.joinable()) worker_.join();
}

void BackgroundSender::sendCommand(Bytes bytes) {
    if (busy_) return;
    busy_ = true;
    // The previous worker has already handed its result back, so this join is immediate.
    if (worker_.joinable()) worker_.join();
    emit sendStarted();
    worker_ = std::jthread([this, record = record_, bytes = std::move(bytes)] {
        const bool delivered = operation_.send(record, bytes, /*report*/ true);
        // Queued to this object: dropped if the sender is gone by then.
        QMetaObject::invokeMethod(
            this, [this, delivered] { finish(delivered); }, Qt::QueuedConnection);
    });
}

bool BackgroundSender::setRecord(ConnectionRecord record) {
    if (busy_) return false;
    record_ = std::move(record);
    return true;
}

void BackgroundSender::finish(bool delivered) {
    busy_ = false;
    emit sendFinished(delivered);
}

}  // namespace kq
