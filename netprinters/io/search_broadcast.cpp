/*
 * Sends the search datagram over a short-lived UDP socket. Both addresses are parsed before any
 * socket exists, and the socket is bound to the local address and source port. The request from
 * searchRequest() goes out in one sendto(), and each failing step, closing included, becomes an
 * error string that names it.
 */
#include "netprinters/io/search_broadcast.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "connection/io/fd_io.h"

namespace kq {
namespace {

std::string systemError(const std::string& step) {
    return step + ": " + std::strerror(errno);
}

std::string endpoint(std::string_view address, std::uint16_t port) {
    return std::string{address} + ":" + std::to_string(port);
}

std::optional<sockaddr_in> ipv4Endpoint(std::string_view address, std::uint16_t port) {
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_port = htons(port);
    // inet_pton returns 1 only for dotted IPv4 text, so host names and IPv6 text fail here.
    if (::inet_pton(AF_INET, std::string{address}.c_str(), &endpoint.sin_addr) != 1) return std::nullopt;
    return endpoint;
}

}  // namespace

std::expected<void, std::string> sendSearchBroadcast(std::string_view localAddress,
                                                     const SearchBroadcastOptions& options) {
    if (localAddress.empty()) return std::unexpected("no local IPv4 address to send the search from");
    const auto local = ipv4Endpoint(localAddress, options.sourcePort);
    if (!local) return std::unexpected("not an IPv4 address: " + std::string{localAddress});
    const auto destination = ipv4Endpoint(options.destination, options.destinationPort);
    if (!destination) return std::unexpected("not an IPv4 address: " + options.destination);

    UniqueFd socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!socket.valid()) return std::unexpected(systemError("socket"));
    // Without it a send to the broadcast address is refused; a socket that
    // cannot have it fails at the send, with the reason.
    const int on = 1;
    ::setsockopt(socket.get(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    // Binding sets the source address and port that the request carries.
    if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&*local), sizeof *local) != 0)
        return std::unexpected(systemError("bind " + endpoint(localAddress, options.sourcePort)));
    const Bytes request = searchRequest();
    const ssize_t sent = ::sendto(socket.get(), request.data(), request.size(), 0,
                                  reinterpret_cast<const sockaddr*>(&*destination), sizeof *destination);
    if (sent < 0)
        return std::unexpected(
            systemError("send to " + endpoint(options.destination, options.destinationPort)));
    // A short count is reported as a failure rather than followed by the rest, since a second
    // datagram would not continue the first.
    if (static_cast<std::size_t>(sent) != request.size())
        return std::unexpected("send to " + endpoint(options.destination, options.destinationPort) +
                               ": datagram cut short");
    // The close is checked here so that its error reaches the caller.
    if (const int error = socket.close(); error != 0)
        return std::unexpected(std::string{"close: "} + std::strerror(error));
    return {};
}

}  // namespace kq
