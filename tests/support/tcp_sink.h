/*
 * The constructor binds to port 0, so the kernel picks a free port, which getsockname then reads
 * back. A background thread accepts one connection at a time, reads it until the peer closes, and
 * appends the bytes under the mutex, notifying waiters after each read. The destructor sets stop_,
 * which the thread sees within one 100 ms poll, and joins the thread before it closes the
 * listener.
 */
#pragma once
// A TCP listener on 127.0.0.1 that keeps every byte it receives, standing in
// for a network printer behind a spooler queue.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "connection/model/bytes.h"

namespace kq::test {

class TcpSink {
public:
    TcpSink() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        // If any step fails, port_ stays 0 and no thread starts.
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~TcpSink() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) ::close(listener_);
    }
    TcpSink(const TcpSink&) = delete;
    TcpSink& operator=(const TcpSink&) = delete;

    int port() const { return port_; }

    // Waits until `count` bytes arrived in all, or `limit` passed.
    Bytes waitFor(std::size_t count, std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        // When limit passes first, it returns whatever has arrived, which may be fewer than count
        // bytes.
        arrived_.wait_for(lock, limit, [&] { return received_.size() >= count; });
        return received_;
    }
    Bytes received() {
        std::scoped_lock lock(mutex_);
        return received_;
    }

private:
    void serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // The 100 ms timeout makes the loop check stop_ regularly even when no client
            // connects.
            if (::poll(&p, 1, 100) <= 0) continue;
            const int conn = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (conn < 0) continue;
            for (;;) {
                pollfd c{conn, POLLIN, 0};
                // Only a timeout loops back; poll errors and hang-ups fall through to read, which
                // then ends the connection.
                if (::poll(&c, 1, 100) == 0) {
                    if (stop_) break;
                    continue;
                }
                std::uint8_t buf[4096];
                const ssize_t n = ::read(conn, buf, sizeof buf);
                if (n <= 0) break;
                std::scoped_lock lock(mutex_);
                received_.insert(received_.end(), buf, buf + n);
                arrived_.notify_all();
            }
            ::close(conn);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    Bytes received_;
};

}  // namespace kq::test
