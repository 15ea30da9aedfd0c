#pragma once
// Sends on a worker thread so that the window keeps repainting while a
// channel blocks (a silent network printer holds a send for 15 seconds).
// One send at a time: a command handed over while one is running is dropped,
// so a second press of a button does nothing. The record is a copy; it can be
// replaced between sends (a printer found on the search page taken into use).
//
// The notifier is called on the worker thread; it must marshal to the UI
// thread itself. The sender must not be destroyed while busy(): its owner
// refuses to close meanwhile.

#include <QObject>
#include <thread>

#include "connection/model/channel.h"
#include "connection/model/connection_record.h"
#include "connection/model/notifier.h"
#include "connection/model/send_operation.h"
#include "settings/views/page_context.h"

namespace kq {

class BackgroundSender : public QObject, public CommandSender {
    Q_OBJECT

public:
    BackgroundSender(ConnectionRecord record, ChannelProvider& channels, Notifier& notifier,
                     QObject* parent = nullptr);
    ~BackgroundSender() override;

    // Sends with success reporting on. Ignored while a send is running.
    void sendCommand(Bytes bytes) override;

    bool busy() const { return busy_; }
    const ConnectionRecord& record() const { return record_; }
    // False, and the record kept, while a send is running.
    bool setRecord(ConnectionRecord record);

signals:
    void sendStarted();
    // After the outcome was shown; `delivered` is the send operation's result.
    void sendFinished(bool delivered);

private:
    void finish(bool delivered);

    ConnectionRecord record_;  // UI thread only; each send takes a copy
    const SendOperation operation_;
    bool busy_ = false;  // UI thread only
    std::jthread worker_;
};

}  // namespace kq
