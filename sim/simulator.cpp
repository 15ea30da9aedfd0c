#include "sim/simulator.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "sim/decode_firmware.h"
#include "sim/decode_logo.h"

namespace kq::sim {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kListenBacklog = 16;
constexpr std::size_t kReadSize = 65536;
// Reads per connection and round, so one fast sender cannot keep the others
// (and the stop request) waiting.
constexpr int kReadsPerRound = 16;
// At a stop: enough for the largest delivery, so what a sender had already
// handed over is read, while one that keeps sending cannot hold up the stop.
constexpr int kReadsAtStop = static_cast<int>(kMaxDelivery / kReadSize) + 1;

std::string systemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Status replies go out at once, while the sender still has the connection
// open. A peer that does not read them cannot block the simulator: what does
// not fit is dropped.
void answer(int fd, const Bytes& replies) {
    if (replies.empty()) return;
    if (::send(fd, replies.data(), replies.size(), MSG_DONTWAIT | MSG_NOSIGNAL) < 0 && errno == ENOTSOCK)
        [[maybe_unused]]
        const auto written = ::write(fd, replies.data(), replies.size());
}

// Errors of the one connection accept() was taking (it is gone, or the call
// was interrupted): the next one may be fine.
bool connectionGone(int error) {
    switch (error) {
        case EINTR:
        case ECONNABORTED:
        case EPROTO:
        case EPERM:
        case ENETDOWN:
        case ENETUNREACH:
        case ENONET:
        case EHOSTDOWN:
        case EHOSTUNREACH:
        case ENOPROTOOPT:
        case EOPNOTSUPP:
            return true;
        default:
            return false;
    }
}

// A poll() time-out: -1 for none, else rounded up so the wait never ends
// just before the moment.
int millisecondsUntil(std::optional<Clock::time_point> moment) {
    if (!moment) return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*moment - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

}  // namespace

Simulator::Simulator(SimulatorOptions options, std::FILE* output)
    : options_(std::move(options)),
      output_(output),
      recognisers_(allRecognisers()),
      ptyData_(newDelivery()),
      ptyStatusRequests_(options_.status) {}

Simulator::~Simulator() {
    for (const auto& c : connections_) ::close(c.fd);
    for (int fd : {listenFd_, ptyMaster_, ptySlave_})
        if (fd >= 0) ::close(fd);
}

std::expected<void, std::string> Simulator::start() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(options_.tcpPort);
    if (::inet_pton(AF_INET, options_.bindAddress.c_str(), &address.sin_addr) != 1)
        return std::unexpected("not an IPv4 address: " + options_.bindAddress);
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd_ < 0) return std::unexpected(systemError("socket"));
    const int on = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return std::unexpected(
            systemError("bind " + options_.bindAddress + ":" + std::to_string(options_.tcpPort)));
    if (::listen(listenFd_, kListenBacklog) != 0) return std::unexpected(systemError("listen"));
    socklen_t length = sizeof address;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);

    if (options_.discovery) {
        const auto own = parseIpv4(options_.bindAddress);
        if (!own) return std::unexpected("not an IPv4 address: " + options_.bindAddress);
        responder_.emplace(*own, *options_.discovery);
        if (auto started = responder_->start(options_.discoveryPort, options_.discoveryReplyPort); !started)
            return std::unexpected(started.error());
        recordIdentity(state_, *own, *options_.discovery);
    }

    if (options_.serialPty) {
        if (::openpty(&ptyMaster_, &ptySlave_, nullptr, nullptr, nullptr) != 0)
            return std::unexpected(systemError("openpty"));
        // Raw, so the bytes arrive as the sender wrote them.
        termios raw{};
        ::tcgetattr(ptySlave_, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(ptySlave_, TCSANOW, &raw);
        ::fcntl(ptyMaster_, F_SETFD, FD_CLOEXEC);
        ::fcntl(ptySlave_, F_SETFD, FD_CLOEXEC);
        ::fcntl(ptyMaster_, F_SETFL, O_NONBLOCK);
        ptyPath_ = ::ttyname(ptySlave_);
    }
    return {};
}

void Simulator::run(int stopFd) {
    for (;;) {
        // The listener is left out (a negative descriptor) while kqsim
        // serves all the connections it may, or rests after a refusal.
        const bool roomForMore = connections_.size() < options_.maxConnections;
        const bool accepting = roomForMore && Clock::now() >= acceptRestsUntil_;
        std::vector<pollfd> fds{{stopFd, POLLIN, 0}, {accepting ? listenFd_ : -1, POLLIN, 0}};
        if (ptyMaster_ >= 0) fds.push_back({ptyMaster_, POLLIN, 0});
        const std::size_t discoverySlot = fds.size();
        if (responder_) fds.push_back({responder_->fd(), POLLIN, 0});
        const std::size_t firstConnection = fds.size();
        for (const auto& c : connections_) fds.push_back({c.fd, POLLIN, 0});

        std::optional<Clock::time_point> wake;
        if (!ptyData_.empty()) wake = ptyLastData_ + options_.ptyPause;
        if (roomForMore && !accepting) wake = std::min(wake.value_or(acceptRestsUntil_), acceptRestsUntil_);
        const int ready = ::poll(fds.data(), fds.size(), millisecondsUntil(wake));
        if (ready < 0 && errno != EINTR) return;
        if (fds[0].revents != 0) {
            finish();
            return;
        }

        if (!ptyData_.empty() && Clock::now() >= ptyLastData_ + options_.ptyPause) {
            deliver(ptyData_);
            ptyData_ = newDelivery();
        }
        if (ready <= 0) continue;
        if (ptyMaster_ >= 0 && fds[2].revents != 0) readPty();
        if (responder_ && fds[discoverySlot].revents != 0)
            responder_->answerWaiting(state_, [this](const std::string& line) { print(line); });
        // Connections first (their indices match this round's list), then new ones.
        std::vector<Connection> open;
        for (std::size_t i = 0; i < connections_.size(); ++i) {
            auto& c = connections_[i];
            if (fds[firstConnection + i].revents == 0 || !readFrom(c, kReadsPerRound)) {
                open.push_back(std::move(c));
                continue;
            }
            // The sender closed its side (or reset): what arrived is one
            // delivery. It is recorded before the close, so a sender that
            // waits for the close finds the log and the state written.
            end(c);
        }
        connections_ = std::move(open);
        if (fds[1].revents != 0) accept();
    }
}

void Simulator::finish() {
    // What arrived before the stop is kept: the pty's bytes even inside their
    // pause, every open connection's bytes whether or not the sender had
    // finished, and connections still waiting to be accepted. Each is one
    // delivery.
    if (ptyMaster_ >= 0) readPty();
    if (!ptyData_.empty()) deliver(ptyData_);
    ptyData_ = newDelivery();
    for (auto& c : connections_) {
        readFrom(c, kReadsAtStop);
        end(c);
    }
    connections_.clear();
    // Those waiting are taken one at a time. The queue holds about a
    // backlog's worth; the bound keeps a flood of new ones from holding up
    // the stop.
    for (int waiting = 0; waiting <= 2 * kListenBacklog; ++waiting) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0 && (errno == EINTR || errno == ECONNABORTED)) continue;
        if (fd < 0) return;
        Connection c{fd, newDelivery(), StatusRequestScanner{options_.status}};
        readFrom(c, kReadsAtStop);
        end(c);
    }
}

void Simulator::accept() {
    while (connections_.size() < options_.maxConnections) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            connections_.push_back({fd, newDelivery(), StatusRequestScanner{options_.status}});
            toldOutOfDescriptors_ = false;
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // No one waits any more: reaching the most again is news.
            toldAtMostConnections_ = false;
            return;
        }
        if (connectionGone(errno)) continue;
        // Out of descriptors (or memory): the connection stays queued and the
        // listener readable, so polling it again at once would spin.
        acceptRestsUntil_ = Clock::now() + options_.acceptPause;
        if (!toldOutOfDescriptors_)
            std::fprintf(stderr, "kqsim: cannot accept a connection (%s); trying again in a moment\n",
                         std::strerror(errno));
        toldOutOfDescriptors_ = true;
        return;
    }
    if (!toldAtMostConnections_)
        std::fprintf(stderr,
                     "kqsim: %zu connections open, the most it serves at once; more wait until one ends\n",
                     options_.maxConnections);
    toldAtMostConnections_ = true;
}

bool Simulator::readFrom(Connection& connection, int reads) {
    std::array<std::uint8_t, kReadSize> chunk{};
    for (int round = 0; round < reads; ++round) {
        const ssize_t n = ::recv(connection.fd, chunk.data(), chunk.size(), 0);
        if (n > 0) {
            const ByteView received{chunk.data(), static_cast<std::size_t>(n)};
            answer(connection.fd, connection.statusRequests.feed(received));
            connection.delivery.add(received);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return !(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
    }
    return false;
}

void Simulator::end(Connection& connection) {
    deliver(connection.delivery);
    ::close(connection.fd);
    connection.fd = -1;
}

void Simulator::readPty() {
    std::array<std::uint8_t, 4096> chunk{};
    for (;;) {
        const ssize_t n = ::read(ptyMaster_, chunk.data(), chunk.size());
        if (n <= 0) return;
        answer(ptyMaster_, ptyStatusRequests_.feed({chunk.data(), static_cast<std::size_t>(n)}));
        ptyData_.add({chunk.data(), static_cast<std::size_t>(n)});
        ptyLastData_ = Clock::now();
    }
}

Delivery Simulator::newDelivery() const {
    // A delivery that follows an unfinished logo definition carries its rest.
    return Delivery(options_.rawLog.has_value(), !state_.logos().expectingMore());
}

void Simulator::deliver(const Delivery& delivery) {
    const auto loan = reserve_.lend();
    if (options_.rawLog) {
        std::FILE* log = std::fopen(options_.rawLog->c_str(), "a");
        const bool written = log != nullptr && delivery.writeRawLine(log);
        if ((log != nullptr && std::fclose(log) != 0) || !written)
            std::fprintf(stderr, "kqsim: cannot write %s\n", options_.rawLog->c_str());
    }
    // Each line goes out as it is decoded and the output is flushed once: a
    // long stream of small commands neither piles up lines nor costs a
    // write per line.
    const std::string prefix = label();
    const auto write = [this, &prefix](const std::string& line) {
        std::fprintf(output_, "%s%s\n", prefix.c_str(), line.c_str());
    };
    ByteView rest = delivery.kept();
    if (const auto& frame = delivery.firmware())
        write(recordFirmware(state_, frame->announced, frame->received));
    else
        for (const auto& line : continueLogoDefinition(rest, state_)) write(line);
    decode(rest, recognisers_, state_, write);
    if (delivery.dropped() > 0)
        std::fprintf(output_, "%s(%zu more bytes not kept)\n", prefix.c_str(), delivery.dropped());
    std::fflush(output_);
    state_.count(QStringLiteral("deliveries"));
    if (options_.stateFile && !state_.writeTo(*options_.stateFile))
        std::fprintf(stderr, "kqsim: cannot write %s\n", options_.stateFile->c_str());
}

std::string Simulator::label() const {
    return options_.labelOutput ? "[" + options_.bindAddress + ":" + std::to_string(port_) + "] "
                                : std::string{};
}

void Simulator::print(const std::string& line) {
    // One call per line, so lines of printers served at once never mix.
    std::fprintf(output_, "%s%s\n", label().c_str(), line.c_str());
    std::fflush(output_);
}

}  // namespace kq::sim
