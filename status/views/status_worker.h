#pragma once
// Reads a printer's status on a worker thread, one read at a time, so the
// window keeps repainting while a silent printer is waited for. The result
// is handed back on the UI thread with finished().
//
// The worker joins its thread when it goes: its owner should not close while
// busy() (a read ends within its time-outs).

#include <QObject>
#include <functional>
#include <optional>
#include <thread>

#include "status/model/status_query.h"

namespace kq {

class StatusWorker : public QObject {
    Q_OBJECT

public:
    using Read = std::function<StatusResult()>;

    explicit StatusWorker(QObject* parent = nullptr) : QObject(parent) {}
    ~StatusWorker() override;

    // Starts `read` on the worker; ignored while a read is running.
    void start(Read read);

    bool busy() const { return busy_; }
    // The last read's result, once one has finished.
    const std::optional<StatusResult>& result() const { return result_; }

signals:
    void started();
    void finished();

private:
    void finish(StatusResult result);

    bool busy_ = false;  // UI thread only
    std::optional<StatusResult> result_;
    std::jthread worker_;
};

}  // namespace kq
