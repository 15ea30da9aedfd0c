/*
 * sendCommand marks the sender busy, joins the previous worker, and starts a thread that runs a
 * SendOperation on copies of the record, bytes and setting. The notices are collected on that
 * thread instead of shown there. Phase changes and the outcome are queued back to this object's
 * thread. There, finish clears busy, emits sendFinished, and only then shows the collected
 * notices, naming the connection and setting.
 */
#include "settings/views/background_sender.h"

#include "connection/model/result_detail.h"

namespace kq {

BackgroundSender::BackgroundSender(ConnectionRecord record, ChannelProvider& channels, Notifier& notifier,
                                   QObject* parent)
    : QObject(parent), record_(std::move(record)), channels_(channels), notifier_(notifier) {}

BackgroundSender::~BackgroundSender() {
    // Waits for a running worker before the members it captured through this are destroyed.
    if (worker_.joinable()) worker_.join();
}

std::string BackgroundSender::targetName() const {
    return names_.target(record_);
}

void BackgroundSender::sendCommand(Bytes bytes, std::string setting) {
    // A request made while busy is dropped, not queued for later.
    if (busy_) return;
    busy_ = true;
    // The previous worker has already handed its result back, so this join is immediate.
    if (worker_.joinable()) worker_.join();
    emit sendStarted(QString::fromStdString(targetName()));
    // The record is captured by value, so a setRecord after this point does not change where this
    // send goes.
    worker_ = std::jthread([this, record = record_, bytes = std::move(bytes), setting = std::move(setting)] {
        CollectingNotifier collected;
        const SendOperation operation(channels_, collected);
        const auto phases = [this](SendPhase phase) {
            // Queued so the signal is emitted on this object's thread, never on the worker.
            QMetaObject::invokeMethod(
                this, [this, phase] { emit phaseChanged(phase); }, Qt::QueuedConnection);
        };
        const bool delivered = operation.send(record, bytes, /*report*/ true, phases);
        // Queued to this object: dropped if the sender is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, delivered, notices = std::move(collected.notices), record, setting] {
                finish(delivered, notices, record, setting);
            },
            Qt::QueuedConnection);
    });
}

bool BackgroundSender::setRecord(ConnectionRecord record) {
    if (busy_) return false;
    record_ = std::move(record);
    return true;
}

void BackgroundSender::finish(bool delivered, const std::vector<Notice>& notices,
                              const ConnectionRecord& record, const std::string& setting) {
    // Busy is cleared before sendFinished, so slots reacting to it can already call setRecord or
    // start another send.
    busy_ = false;
    emit sendFinished(delivered);
    showWithDetail(notifier_, notices, names_.sendContext(record, setting));
}

}  // namespace kq
