#pragma once
// Runs one transfer at a time (a logo download, a firmware update, a print)
// on a worker thread, so the window keeps repainting while bytes go out, and
// reports how far it has come. A transfer handed over while one runs is
// dropped. Once started, a transfer runs to its end: a frame cut short would
// leave the printer waiting for the rest.
//
// The job's notices are shown from the worker thread; the notifier must
// marshal to the UI thread itself. The runner must not be destroyed while
// busy(): its owner refuses to close meanwhile.

#include <QObject>
#include <atomic>
#include <functional>
#include <thread>

#include "connection/model/payload.h"

namespace kq {

class TransferRunner : public QObject {
    Q_OBJECT

public:
    using Job = std::function<void(const TransferProgress& progress)>;

    explicit TransferRunner(QObject* parent = nullptr) : QObject(parent) {}
    ~TransferRunner() override;

    void start(Job job);
    bool busy() const { return busy_; }

Q_SIGNALS:
    void started();
    // Bytes sent of the whole transfer; at most once per thousandth.
    void progressed(quint64 sent, quint64 total);
    void finished();

private:
    void report(std::uint64_t sent, std::uint64_t total);

    bool busy_ = false;  // UI thread only
    std::atomic<int> lastPermille_{-1};
    std::jthread worker_;
};

}  // namespace kq
