#pragma once
// Sends on a worker thread so that the window keeps repainting while a
// channel blocks (a silent network printer holds a send for 15 seconds).
// One send at a time: a command handed over while one is running is dropped,
// so a second press of a button does nothing. The record is a copy; it can be
// replaced between sends (a printer found on the search page taken into use).
//
// The outcome is shown on the UI thread after the send has finished and
// sendFinished() has been emitted, so the window's busy state is over before
// the result box waits for OK. Its detail text tells the connection, the
// setting and what to try next. The sender must not be destroyed while
// busy(): its owner refuses to close meanwhile.

#include <QObject>
#include <string>
#include <thread>
#include <vector>

#include "connection/model/channel.h"
#include "connection/model/connection_description.h"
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
    void sendCommand(Bytes bytes, std::string setting) override;

    bool busy() const { return busy_; }
    const ConnectionRecord& record() const { return record_; }
    // False, and the record kept, while a send is running.
    bool setRecord(ConnectionRecord record);
    // How the busy line and the result's detail name the record.
    void setConnectionNames(ConnectionNames names) { names_ = names; }
    // The short target of the current record, as the busy line names it.
    std::string targetName() const;

signals:
    // `target` names where the bytes go.
    void sendStarted(const QString& target);
    void phaseChanged(kq::SendPhase phase);
    // When the send is over, before its outcome is shown; `delivered` is the
    // send operation's result.
    void sendFinished(bool delivered);

private:
    void finish(bool delivered, const std::vector<Notice>& notices, const ConnectionRecord& record,
                const std::string& setting);

    ConnectionRecord record_;  // UI thread only; each send takes a copy
    ChannelProvider& channels_;
    Notifier& notifier_;
    ConnectionNames names_;
    bool busy_ = false;  // UI thread only
    std::jthread worker_;
};

}  // namespace kq
