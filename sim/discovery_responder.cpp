/*
 * Answers discovery search datagrams. start() binds a non-blocking UDP socket on every address and
 * records the port it got. answerWaiting() drains each waiting datagram and skips any that
 * isSearchRequest rejects. For each request it builds a reply from the state's "network" section,
 * falling back to the identity, and sends it with IP_PKTINFO so that its source is the printer's
 * own address. recordIdentity() seeds that section, so the state file and the first replies agree.
 */
#include "sim/discovery_responder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace kq::sim {
namespace {

const QString kNetwork = QStringLiteral("network");

// The first octet is the most significant, so {10,0,0,7} becomes 0x0A000007 before htonl turns it
// into network order.
in_addr inAddr(const Ipv4Octets& octets) {
    in_addr address{};
    address.s_addr = htonl((std::uint32_t{octets[0]} << 24) | (std::uint32_t{octets[1]} << 16) |
                           (std::uint32_t{octets[2]} << 8) | octets[3]);
    return address;
}

std::string addressText(const sockaddr_in& address) {
    std::array<char, INET_ADDRSTRLEN> text{};
    ::inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size());
    // The buffer starts zeroed, so if inet_ntop fails the result is an empty string.
    return text.data();
}

// The state's value for `key` when it reads as an address, else `fallback`.
template <typename T, typename Parse>
T stateValue(const QJsonObject& network, const char* key, const T& fallback, Parse parse) {
    // A missing or non-string value yields whatever parse makes of toString()'s result; anything
    // parse rejects gives the fallback.
    const auto parsed = parse(network.value(QString::fromLatin1(key)).toString().toStdString());
    return parsed ? *parsed : fallback;
}

}  // namespace

void recordIdentity(PrinterState& state, const Ipv4Octets& ownAddress, const DiscoveryIdentity& identity) {
    state.setValue(kNetwork, QStringLiteral("mac"), QString::fromStdString(macColonText(identity.mac)));
    state.setValue(kNetwork, QStringLiteral("ip"), QString::fromStdString(dottedText(ownAddress)));
    state.setValue(kNetwork, QStringLiteral("mask"), QString::fromStdString(dottedText(identity.mask)));
    state.setValue(kNetwork, QStringLiteral("gateway"), QString::fromStdString(dottedText(identity.gateway)));
}

DiscoveryResponder::DiscoveryResponder(Ipv4Octets ownAddress, DiscoveryIdentity identity)
    : ownAddress_(ownAddress), identity_(identity) {}

DiscoveryResponder::~DiscoveryResponder() {
    if (socket_ >= 0) ::close(socket_);
}

std::expected<void, std::string> DiscoveryResponder::start(std::uint16_t port, std::uint16_t replyPort) {
    // Non-blocking, so the drain loop in answerWaiting() ends on EAGAIN instead of waiting for the
    // next datagram.
    socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket_ < 0) return std::unexpected(std::string{"socket: "} + std::strerror(errno));
    const int on = 1;
    ::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // Each request's destination address, for the output line.
    ::setsockopt(socket_, IPPROTO_IP, IP_PKTINFO, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return std::unexpected("bind UDP port " + std::to_string(port) + ": " + std::strerror(errno));
    socklen_t length = sizeof address;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    replyPort_ = replyPort;
    return {};
}

void DiscoveryResponder::answerWaiting(const PrinterState& state,
                                       const std::function<void(const std::string&)>& print) {
    std::array<std::uint8_t, 2048> buffer{};
    for (;;) {
        sockaddr_in asker{};
        iovec into{buffer.data(), buffer.size()};
        // Sized for one in_pktinfo, which is all that IP_PKTINFO adds.
        std::array<char, CMSG_SPACE(sizeof(in_pktinfo))> received{};
        msghdr request{};
        request.msg_name = &asker;
        request.msg_namelen = sizeof asker;
        request.msg_iov = &into;
        request.msg_iovlen = 1;
        request.msg_control = received.data();
        // The name and control lengths are set afresh each time because recvmsg() overwrites them
        // with what it filled in.
        request.msg_controllen = received.size();
        const ssize_t n = ::recvmsg(socket_, &request, 0);
        if (n < 0 && errno == EINTR) continue;
        // EAGAIN, meaning nothing is left to read, ends the drain, as does any other error.
        if (n < 0) return;
        if (!isSearchRequest(ByteView{buffer.data(), static_cast<std::size_t>(n)})) continue;
        sockaddr_in askedAt{};
        askedAt.sin_family = AF_INET;
        for (cmsghdr* c = CMSG_FIRSTHDR(&request); c != nullptr; c = CMSG_NXTHDR(&request, c)) {
            if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_PKTINFO) continue;
            in_pktinfo info{};
            std::memcpy(&info, CMSG_DATA(c), sizeof info);
            askedAt.sin_addr = info.ipi_addr;
        }

        // The state is read again for every request, so a network message that arrived between two
        // searches changes the second reply.
        const QJsonObject network = state.section(kNetwork);
        const Bytes reply = discoveryReply(stateValue(network, "mac", identity_.mac, parseMac), ownAddress_,
                                           stateValue(network, "mask", identity_.mask, parseIpv4),
                                           stateValue(network, "gateway", identity_.gateway, parseIpv4));
        // Sent from the printer's own address even though the socket listens
        // on all of them: the asker takes a printer's IP from the source.
        sockaddr_in destination = asker;
        // The reply goes to the asker's address but to the fixed reply port, not to the port the
        // request came from.
        destination.sin_port = htons(replyPort_);
        std::array<char, CMSG_SPACE(sizeof(in_pktinfo))> control{};
        msghdr message{};
        iovec part{const_cast<std::uint8_t*>(reply.data()), reply.size()};
        message.msg_name = &destination;
        message.msg_namelen = sizeof destination;
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control.data();
        message.msg_controllen = control.size();
        // The control buffer is CMSG_SPACE-sized for one header, so CMSG_FIRSTHDR returns a usable
        // header here.
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = IPPROTO_IP;
        header->cmsg_type = IP_PKTINFO;
        header->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
        in_pktinfo info{};
        // ipi_spec_dst sets the source address; ipi_ifindex stays zero, leaving the interface to
        // routing.
        info.ipi_spec_dst = inAddr(ownAddress_);
        std::memcpy(CMSG_DATA(header), &info, sizeof info);
        const std::string to = addressText(destination) + ":" + std::to_string(replyPort_);
        const std::string search = "search from " + addressText(asker) + ":" +
                                   std::to_string(ntohs(asker.sin_port)) + " to " + addressText(askedAt);
        // On a non-blocking socket a full send buffer makes sendmsg() fail, and that failure is
        // reported like any other.
        if (::sendmsg(socket_, &message, 0) < 0)
            print(search + ": cannot answer to " + to + ": " + std::strerror(errno));
        else
            print(search + ": answered to " + to);
    }
}

}  // namespace kq::sim
