#pragma once
// The virtual printer's side of network discovery: it answers every search
// request that reaches its UDP port with a reply carrying the MAC address,
// subnet mask and gateway of its current state, sent from its own address
// to the asker's reply port. A network parameter message it received earlier
// has changed that state, so the next search shows the new values.

#include <cstdint>
#include <expected>
#include <functional>
#include <string>

#include "netprinters/model/discovery_protocol.h"
#include "sim/printer_state.h"

namespace kq::sim {

// The identity a printer answers with until a message changes it.
struct DiscoveryIdentity {
    MacBytes mac{};
    Ipv4Octets mask{255, 255, 255, 0};
    Ipv4Octets gateway{};
};

// Writes the identity and the printer's own address into the state's
// "network" section, where the network commands keep them.
void recordIdentity(PrinterState& state, const Ipv4Octets& ownAddress, const DiscoveryIdentity& identity);

class DiscoveryResponder {
public:
    DiscoveryResponder(Ipv4Octets ownAddress, DiscoveryIdentity identity);
    ~DiscoveryResponder();
    DiscoveryResponder(const DiscoveryResponder&) = delete;
    DiscoveryResponder& operator=(const DiscoveryResponder&) = delete;

    // Binds `port` on every address (with address reuse, so that several
    // simulated printers on one machine all hear a broadcast).
    std::expected<void, std::string> start(std::uint16_t port = kPrinterDiscoveryPort,
                                           std::uint16_t replyPort = kDiscoveryReplyPort);
    int fd() const { return socket_; }
    std::uint16_t port() const { return port_; }

    // Answers every request waiting on the socket from `state`, and tells
    // `print` one line per request answered (or per failed answer).
    void answerWaiting(const PrinterState& state, const std::function<void(const std::string&)>& print);

private:
    Ipv4Octets ownAddress_;
    DiscoveryIdentity identity_;
    int socket_ = -1;
    std::uint16_t port_ = 0;
    std::uint16_t replyPort_ = kDiscoveryReplyPort;
};

}  // namespace kq::sim
