#pragma once
// Loopback helpers for tests that talk TCP: a port nobody listens on, a
// listening socket whose connections a test thread serves, and a client.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <span>
#include <stdexcept>

namespace kq::test {

// A listening TCP socket on 127.0.0.1 at a port the system picked.
class LoopbackListener {
public:
    explicit LoopbackListener(int backlog = 8) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0) throw std::runtime_error("socket");
        sockaddr_in address = loopback(0);
        if (::bind(fd_, asSockaddr(&address), sizeof address) != 0 || ::listen(fd_, backlog) != 0)
            throw std::runtime_error("bind/listen");
        socklen_t length = sizeof address;
        ::getsockname(fd_, asSockaddr(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;
    ~LoopbackListener() { close(); }

    std::uint16_t port() const { return port_; }
    int accept() const { return ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC); }
    // Wakes a thread blocked in accept(); closing alone would not.
    void stopAccepting() const { ::shutdown(fd_, SHUT_RDWR); }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    static sockaddr_in loopback(std::uint16_t port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }
    static sockaddr* asSockaddr(sockaddr_in* address) { return reinterpret_cast<sockaddr*>(address); }

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

// A port on 127.0.0.1 that was free a moment ago: connections to it are refused.
inline std::uint16_t freeLoopbackPort() {
    LoopbackListener probe;
    return probe.port();
}

// A connection to 127.0.0.1:port, closed at the end.
class LoopbackClient {
public:
    explicit LoopbackClient(std::uint16_t port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = LoopbackListener::loopback(port);
        if (fd_ < 0 || ::connect(fd_, LoopbackListener::asSockaddr(&address), sizeof address) != 0) {
            if (fd_ >= 0) ::close(fd_);
            throw std::runtime_error("connect");
        }
    }
    LoopbackClient(const LoopbackClient&) = delete;
    LoopbackClient& operator=(const LoopbackClient&) = delete;
    ~LoopbackClient() { ::close(fd_); }

    // All of `bytes`, or false.
    bool send(std::span<const std::uint8_t> bytes) const {
        while (!bytes.empty()) {
            const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes = bytes.subspan(static_cast<std::size_t>(n));
        }
        return true;
    }
    // Shuts down the sending side: the peer reads the end.
    void finish() const { ::shutdown(fd_, SHUT_WR); }

private:
    int fd_ = -1;
};

}  // namespace kq::test
