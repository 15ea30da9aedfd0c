#include "netprinters/io/discovery_listener.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace kq {
namespace {

std::string systemError(const std::string& step) {
    return step + ": " + std::strerror(errno);
}

}  // namespace

DiscoveryListener::~DiscoveryListener() {
    stop();
}

std::expected<void, std::string> DiscoveryListener::start(Handler handler, std::uint16_t port) {
    stop();
    UniqueFd socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket.valid()) return std::unexpected(systemError("socket"));
    const int on = 1;
    if (::setsockopt(socket.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0)
        return std::unexpected(systemError("address reuse"));
    // A search can be answered by a thousand printers within milliseconds;
    // the default buffer holds a few hundred replies, and the rest would be
    // lost whenever this thread is off the CPU. The system caps the size;
    // whatever it grants is better than the default.
    const int receiveBuffer = kReceiveBufferBytes;
    ::setsockopt(socket.get(), SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return std::unexpected(systemError("bind UDP port " + std::to_string(port)));
    socklen_t length = sizeof address;
    if (::getsockname(socket.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return std::unexpected(systemError("getsockname"));
    UniqueFd wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!wake.valid()) return std::unexpected(systemError("eventfd"));

    socket_ = std::move(socket);
    wake_ = std::move(wake);
    port_ = ntohs(address.sin_port);
    thread_ = std::jthread([this, handler = std::move(handler)] { receiveUntilWoken(handler); });
    return {};
}

void DiscoveryListener::stop() {
    if (thread_.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake_.get(), &one, sizeof one);
        thread_.join();
    }
    socket_.close();
    wake_.close();
    port_ = 0;
}

void DiscoveryListener::receiveUntilWoken(const Handler& handler) const {
    // A datagram longer than the buffer is cut to it; MSG_TRUNC reports its
    // real length, so it is recognised and skipped.
    std::array<std::uint8_t, kMaxDiscoveryReply> buffer{};
    for (;;) {
        std::array<pollfd, 2> fds{{{socket_.get(), POLLIN, 0}, {wake_.get(), POLLIN, 0}}};
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents != 0) return;
        if (fds[0].revents == 0) continue;
        // Drain what is queued, then wait again.
        for (;;) {
            buffer.fill(0);
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            const ssize_t n = ::recvfrom(socket_.get(), buffer.data(), buffer.size(), MSG_TRUNC,
                                         reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (n < 0) {
                if (errno == EINTR) continue;
                break;  // nothing queued, or an error that skips this datagram: wait again
            }
            const auto length = static_cast<std::size_t>(n);
            if (length > buffer.size() || from.sin_family != AF_INET) continue;
            const std::uint32_t source = ntohl(from.sin_addr.s_addr);
            const Ipv4Octets sourceOctets{
                static_cast<std::uint8_t>(source >> 24), static_cast<std::uint8_t>(source >> 16),
                static_cast<std::uint8_t>(source >> 8), static_cast<std::uint8_t>(source)};
            if (const auto printer = parseDiscoveryReply(ByteView{buffer.data(), length}, sourceOctets))
                handler(*printer);
        }
    }
}

}  // namespace kq
