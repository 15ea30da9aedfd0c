#pragma once
// Runs TCP exchanges with a found printer on a worker thread, one at a time,
// so the window keeps repainting while a printer that does not answer holds
// the connection for its time-out. The result comes back on the thread that
// owns this object.

#include <QObject>
#include <QPointer>
#include <expected>
#include <functional>
#include <string>
#include <thread>

#include "connection/io/tcp_exchange.h"
#include "connection/model/bytes.h"

namespace kq {

class BackgroundExchange : public QObject {
    Q_OBJECT

public:
    // The outcome: nothing, or the system's reason for the failure.
    using Done = std::function<void(const std::expected<void, std::string>& outcome)>;

    explicit BackgroundExchange(TcpExchangeOptions options = {}, QObject* parent = nullptr);
    // Waits for a running exchange: its thread must not outlive the object.
    ~BackgroundExchange() override;

    // Sends `bytes` as one segment to `host`. `done` runs on this object's
    // thread once the exchange is over, unless `context` is gone by then.
    // False, and nothing started, while another exchange runs.
    bool start(std::string host, Bytes bytes, QObject* context, Done done);

    bool busy() const { return busy_; }

signals:
    void busyChanged(bool busy);

private:
    void finish();

    TcpExchangeOptions options_;
    bool busy_ = false;  // this object's thread only
    std::jthread worker_;
};

}  // namespace kq
