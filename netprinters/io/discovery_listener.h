#pragma once
// Receives discovery replies on their own thread for as long as it runs. The
// thread waits in poll() on its socket and a wake-up descriptor, so stop()
// (and the destructor) end it at once, whatever it was waiting for.
//
// Each reply that holds the keyword becomes a FoundPrinter handed to the
// handler, on the listener's thread, in arrival order; duplicates are kept.
// Other datagrams, receive errors and datagrams longer than the reply buffer
// are skipped.

#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <thread>

#include "connection/io/fd_io.h"
#include "netprinters/model/discovery_protocol.h"

namespace kq {

class DiscoveryListener {
public:
    using Handler = std::function<void(const FoundPrinter& printer)>;

    // The socket's receive buffer asked for: room for a few thousand replies
    // that arrive while the thread is busy.
    static constexpr int kReceiveBufferBytes = 1024 * 1024;

    DiscoveryListener() = default;
    ~DiscoveryListener();
    DiscoveryListener(const DiscoveryListener&) = delete;
    DiscoveryListener& operator=(const DiscoveryListener&) = delete;

    // Binds UDP `port` on every local address (0: a free port), with address
    // reuse so that several programs can listen at once, and starts the
    // thread. The error names the failing step and the system's reason.
    std::expected<void, std::string> start(Handler handler, std::uint16_t port = kDiscoveryReplyPort);

    // Wakes the thread, waits for it to end and closes the socket.
    void stop();

    bool running() const { return thread_.joinable(); }
    // The bound port while running.
    std::uint16_t port() const { return port_; }

private:
    void receiveUntilWoken(const Handler& handler) const;

    UniqueFd socket_;
    UniqueFd wake_;
    std::uint16_t port_ = 0;
    std::jthread thread_;
};

}  // namespace kq
