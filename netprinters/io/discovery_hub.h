#pragma once
// The desktop program's discovery listener and its hand-over to the UI
// thread: every reply the listener accepts is queued to the hub's thread and
// announced there by printerFound(), in arrival order. Whoever is connected
// at that moment (the open search page) receives it; with no search page
// open, replies are dropped.
//
// The listener starts with the main window and stops when the hub is
// destroyed; no thread outlives it.

#include <QObject>
#include <atomic>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "netprinters/io/discovery_listener.h"
#include "netprinters/model/found_printer.h"

namespace kq {

class DiscoveryHub : public QObject {
    Q_OBJECT

public:
    // Replies waiting for the UI thread beyond this many are dropped, so a
    // flood of datagrams cannot grow the event queue without bound.
    static constexpr int kMaxPending = 4096;

    explicit DiscoveryHub(QObject* parent = nullptr);
    ~DiscoveryHub() override;

    // Starts listening on `port` (0: a free one). On failure the reason is
    // kept, and listenFailure() tells it to whoever wants to search.
    std::expected<void, std::string> startListening(std::uint16_t port = kDiscoveryReplyPort);
    void stopListening();

    bool listening() const { return listener_.running(); }
    std::uint16_t port() const { return listener_.port(); }
    const std::optional<std::string>& listenFailure() const { return listenFailure_; }

    // Hands a found printer to the hub's thread. Safe from any thread; the
    // listener calls it for every accepted reply.
    void deliver(const FoundPrinter& printer);

signals:
    void printerFound(const kq::FoundPrinter& printer);

private:
    DiscoveryListener listener_;
    std::optional<std::string> listenFailure_;
    std::atomic<int> pending_{0};
};

}  // namespace kq
