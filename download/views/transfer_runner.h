#pragma once
// Runs one transfer at a time (a logo download, a firmware update, a print)
// on a worker thread, so the window keeps repainting while bytes go out, and
// reports how far it has come and what the channel is doing. A transfer
// handed over while one runs is dropped. Once started, a transfer runs to
// its end: a frame cut short would leave the printer waiting for the rest.
//
// The job's notices are kept and shown on the UI thread after finished(),
// so the window's busy state is over before a result box waits for OK; their
// detail text tells the connection, the reason and what to try next. The
// runner must not be destroyed while busy(): its owner refuses to close
// meanwhile.

#include <QObject>
#include <atomic>
#include <functional>
#include <thread>

#include "connection/model/channel.h"
#include "connection/model/notifier.h"
#include "connection/model/payload.h"
#include "connection/model/result_detail.h"
#include "connection/model/send_operation.h"

namespace kq {

// What a job gets on the worker thread: its sends go through `operation`,
// whose notices, like those given to `notifier`, are kept for the UI thread.
struct TransferHooks {
    const TransferProgress& progress;
    const SendPhaseListener& phases;
    const SendOperation& operation;
    Notifier& notifier;
};

class TransferRunner : public QObject {
    Q_OBJECT

public:
    using Job = std::function<void(const TransferHooks& hooks)>;

    TransferRunner(ChannelProvider& channels, Notifier& notifier, QObject* parent = nullptr)
        : QObject(parent), channels_(channels), notifier_(notifier) {}
    ~TransferRunner() override;

    // Where the transfers go, for the notices' detail text.
    void setContext(SendContext context) { context_ = std::move(context); }

    void start(Job job);
    bool busy() const { return busy_; }

Q_SIGNALS:
    void started();
    // Bytes sent of the whole transfer; at most once per thousandth.
    void progressed(quint64 sent, quint64 total);
    void phaseChanged(kq::SendPhase phase);
    // When the transfer is over, before its notices are shown.
    void finished();

private:
    void report(std::uint64_t sent, std::uint64_t total);
    void finish(const std::vector<Notice>& notices);

    ChannelProvider& channels_;
    Notifier& notifier_;
    SendContext context_;
    bool busy_ = false;  // UI thread only
    std::atomic<int> lastPermille_{-1};
    std::jthread worker_;
};

}  // namespace kq
