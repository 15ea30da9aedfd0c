#pragma once
// A UDP socket on 127.0.0.1 for tests of the discovery pieces: it sends
// datagrams to a loopback port and receives what is sent to its own.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "connection/model/bytes.h"

namespace kq::test {

class UdpPeer {
public:
    // Binding to port 0 lets the kernel choose a free port, which getsockname then reads back. A
    // failure at any of the three steps throws, so every constructed peer has a bound socket.
    UdpPeer() {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = loopback(0);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, asSockaddr(&address), sizeof address) != 0 ||
            ::getsockname(fd_, asSockaddr(&address), &length) != 0)
            throw std::runtime_error("UDP socket on 127.0.0.1");
        port_ = ntohs(address.sin_port);
    }
    UdpPeer(const UdpPeer&) = delete;
    UdpPeer& operator=(const UdpPeer&) = delete;
    ~UdpPeer() { ::close(fd_); }

    std::uint16_t port() const { return port_; }

    void sendTo(std::uint16_t port, ByteView datagram) const {
        sockaddr_in to = loopback(port);
        ::sendto(fd_, datagram.data(), datagram.size(), 0, asSockaddr(&to), sizeof to);
    }

    struct Received {
        Bytes bytes;
        std::uint16_t fromPort;
    };
    // Returns nothing on timeout or on a poll or receive error. Datagrams longer than the
    // 2048-byte buffer arrive truncated, as recvfrom does for UDP; the buffer is then cut to the
    // bytes read.
    std::optional<Received> receive(std::chrono::milliseconds limit = std::chrono::seconds{5}) const {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(limit.count())) <= 0) return std::nullopt;
        Bytes buffer(2048);
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t n = ::recvfrom(fd_, buffer.data(), buffer.size(), 0, asSockaddr(&from), &length);
        if (n < 0) return std::nullopt;
        buffer.resize(static_cast<std::size_t>(n));
        return Received{buffer, ntohs(from.sin_port)};
    }

private:
    // Port and address are stored in network byte order, as sockaddr_in requires.
    static sockaddr_in loopback(std::uint16_t port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }
    static sockaddr* asSockaddr(sockaddr_in* address) { return reinterpret_cast<sockaddr*>(address); }

    int fd_ = -1;
    std::uint16_t port_ = 0;
};

}  // namespace kq::test
