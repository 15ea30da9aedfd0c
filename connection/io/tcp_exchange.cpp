#include "connection/io/tcp_exchange.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

namespace kq {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

std::error_code lastError() {
    return {errno, std::generic_category()};
}

class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    int fd() const { return fd_; }

private:
    int fd_;
};

int pollTimeout(milliseconds ms) {
    return static_cast<int>(std::clamp<milliseconds::rep>(ms.count(), 0, 1'000'000'000));
}

// Waits for `events` on `fd`. Returns 1 when ready, 0 on time-out, -1 on error
// (errno set). Signals do not shorten the wait.
int waitFor(int fd, short events, milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, pollTimeout(std::max(left, milliseconds{0})));
        if (n < 0 && errno == EINTR) continue;
        return n;
    }
}

std::error_code connectWithin(int fd, in_addr address, std::uint16_t port, milliseconds timeout) {
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    peer.sin_addr = address;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0) return {};
    if (errno != EINPROGRESS && errno != EINTR) return lastError();
    const int ready = waitFor(fd, POLLOUT, timeout);
    if (ready < 0) return lastError();
    if (ready == 0) return std::make_error_code(std::errc::timed_out);
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return lastError();
    return error == 0 ? std::error_code{} : std::error_code{error, std::generic_category()};
}

// Sends every byte: a partial send is continued, an interrupted one retried.
std::error_code sendAll(int fd, ByteView bytes, milliseconds stallTimeout) {
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const int ready = waitFor(fd, POLLOUT, stallTimeout);
            if (ready < 0) return lastError();
            if (ready == 0) return std::make_error_code(std::errc::timed_out);
            continue;
        }
        return n < 0 ? lastError() : std::make_error_code(std::errc::io_error);
    }
    return {};
}

void diagnose(const TcpExchangeOptions& options, std::string_view line) {
    if (options.diagnostics) options.diagnostics(line);
}

std::string withNumber(const char* prefix, long number) {
    return prefix + std::to_string(number) + "\n";
}

// The reason a shutdown failed. When the printer reset the connection first,
// the socket is closed already (ENOTCONN); the reset itself is the reason.
std::error_code shutdownFailure(int fd) {
    const auto error = lastError();
    int pending = 0;
    socklen_t length = sizeof pending;
    if (error.value() == ENOTCONN && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &pending, &length) == 0 &&
        pending != 0)
        return {pending, std::generic_category()};
    return error;
}

// Reads and drops what the printer says until it closes, falls silent for the
// receive time-out, fails, or the drain limit is reached. Only a reset is an
// error: the printer threw away bytes it had not read.
std::error_code drain(int fd, const TcpExchangeOptions& options) {
    const auto deadline = Clock::now() + options.drainLimit;
    std::array<std::uint8_t, 128> chunk{};
    for (;;) {
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
        if (left <= milliseconds{0}) {
            // Checked before waiting: a printer that always has more to say
            // would otherwise keep every wait short and the drain going.
            diagnose(options, withNumber("recv failed with error: ", ETIMEDOUT));
            return {};
        }
        const bool capped = left < options.receiveTimeout;
        const int ready = waitFor(fd, POLLIN, capped ? left : options.receiveTimeout);
        if (ready <= 0) {
            // A silent printer looks like the receive time-out of a blocking
            // socket (EAGAIN); the end of the drain limit like ETIMEDOUT.
            const int error = ready < 0 ? errno : capped ? ETIMEDOUT : EAGAIN;
            diagnose(options, withNumber("recv failed with error: ", error));
            return {};
        }
        const ssize_t n = ::recv(fd, chunk.data(), chunk.size(), MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (n > 0) {
            diagnose(options, withNumber("Bytes received: ", n));
        } else if (n == 0) {
            diagnose(options, "Connection closed\n");
            return {};
        } else {
            const int error = errno;
            diagnose(options, withNumber("recv failed with error: ", error));
            return error == ECONNRESET ? std::error_code{error, std::generic_category()} : std::error_code{};
        }
    }
}

}  // namespace

std::expected<int, std::error_code> connectTcp(std::string_view host, std::uint16_t port,
                                               milliseconds timeout) {
    const auto started = Clock::now();
    const auto address = lookupHost(host, timeout);
    if (!address) return std::unexpected(address.error());
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) return std::unexpected(lastError());
    // The lookup took its part of the time.
    const auto left = timeout - std::chrono::duration_cast<milliseconds>(Clock::now() - started);
    if (auto error = connectWithin(fd, *address, port, std::max(left, milliseconds{0}))) {
        ::close(fd);
        return std::unexpected(error);
    }
    return fd;
}

void writeDiagnosticToStdout(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

std::expected<void, std::error_code> tcpExchange(std::string_view host, std::span<const SendSegment> segments,
                                                 const TcpExchangeOptions& options) {
    std::size_t next = 0;
    // An empty piece ends the stream, so empty segments are passed over.
    const PieceSource pieces = [&]() -> std::optional<ByteView> {
        while (next < segments.size())
            if (const ByteView bytes = segments[next++].bytes(); !bytes.empty()) return bytes;
        return ByteView{};
    };
    return tcpExchangeStreamed(host, pieces, options);
}

std::expected<void, std::error_code> tcpExchangeStreamed(std::string_view host, const PieceSource& pieces,
                                                         const TcpExchangeOptions& options) {
    const auto connected = connectTcp(host, options.port, options.connectTimeout);
    if (!connected) return std::unexpected(connected.error());
    const Socket socket{*connected};

    for (;;) {
        const auto piece = pieces();
        if (!piece) return std::unexpected(std::make_error_code(std::errc::operation_canceled));
        if (piece->empty()) break;
        if (auto error = sendAll(socket.fd(), *piece, options.sendStallTimeout))
            return std::unexpected(error);
    }

    if (::shutdown(socket.fd(), SHUT_WR) != 0) {
        const auto error = shutdownFailure(socket.fd());
        diagnose(options, withNumber("shutdown failed with error: ", error.value()));
        return std::unexpected(error);
    }

    if (options.sendingDone) options.sendingDone();
    if (auto error = drain(socket.fd(), options)) return std::unexpected(error);
    return {};
}

}  // namespace kq
