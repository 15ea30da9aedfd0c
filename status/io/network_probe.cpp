/*
 * Checks whether a network printer can be reached, in three stages that stop at the first failure.
 * It resolves the host to one IPv4 address, then finds the local address and interface the routing
 * table would use, then tries a TCP connection. Each stage writes its result into NetworkFacts. An
 * early failure leaves the later fields empty and connect at its default, Failed.
 */
#include "status/io/network_probe.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "connection/io/fd_io.h"
#include "connection/io/tcp_exchange.h"

namespace kq {
namespace {

std::string addressText(in_addr address) {
    // Zero-filled, so if inet_ntop fails the result is "".
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

// The interface that holds `local`.
std::string interfaceOf(in_addr local) {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return {};
    std::string name;
    // Stops at the first interface carrying the address, through the name.empty() test.
    for (const ifaddrs* a = list; a != nullptr && name.empty(); a = a->ifa_next) {
        if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET) continue;
        sockaddr_in address{};
        // For AF_INET entries ifa_addr holds a sockaddr_in; it is copied out rather than cast.
        std::memcpy(&address, a->ifa_addr, sizeof address);
        if (address.sin_addr.s_addr == local.s_addr) name = a->ifa_name;
    }
    ::freeifaddrs(list);
    return name;
}

}  // namespace

NetworkFacts probeNetwork(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout) {
    NetworkFacts facts;
    facts.host = host;
    facts.port = port;
    facts.timeout = timeout;

    in_addr remote{};
    // Dotted literals skip name resolution. Other names go to getaddrinfo restricted to IPv4, and
    // only the first result is used.
    if (::inet_aton(host.c_str(), &remote) == 0) {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        addrinfo* found = nullptr;
        const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
        if (rc != 0 || found == nullptr) {
            // EAI_SYSTEM means the real cause is in errno.
            facts.resolveError = rc == EAI_SYSTEM ? std::strerror(errno) : ::gai_strerror(rc);
            return facts;
        }
        sockaddr_in resolved{};
        std::memcpy(&resolved, found->ai_addr, sizeof resolved);
        remote = resolved.sin_addr;
        ::freeaddrinfo(found);
    }

    // A datagram socket "connected" to the printer asks the routing table
    // which local address would be used, without sending anything.
    {
        const UniqueFd probe{::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)};
        sockaddr_in peer{};
        peer.sin_family = AF_INET;
        peer.sin_port = htons(port);
        peer.sin_addr = remote;
        if (!probe.valid() ||
            ::connect(probe.get(), reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
            // errno comes from socket or connect, whichever failed.
            facts.routeError = std::strerror(errno);
            return facts;
        }
        sockaddr_in local{};
        socklen_t length = sizeof local;
        ::getsockname(probe.get(), reinterpret_cast<sockaddr*>(&local), &length);
        facts.localAddress = addressText(local.sin_addr);
        facts.interfaceName = interfaceOf(local.sin_addr);
    }

    // Connects to the already resolved literal, so the name is not looked up a second time and
    // cannot resolve elsewhere.
    const auto connected = connectTcp(addressText(remote), port, timeout);
    if (connected) {
        ::close(*connected);
        facts.connect = NetworkFacts::Connect::Accepted;
    } else if (connected.error() == std::errc::connection_refused) {
        facts.connect = NetworkFacts::Connect::Refused;
    } else if (connected.error() == std::errc::timed_out) {
        facts.connect = NetworkFacts::Connect::TimedOut;
    } else {
        facts.connect = NetworkFacts::Connect::Failed;
    }
    // An accepted connection leaves connectReason empty.
    if (!connected) facts.connectReason = connected.error().message();
    return facts;
}

}  // namespace kq
