#pragma once
// Sends one search request and returns at once: replies arrive at the
// discovery listener, whenever they come.

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "netprinters/model/discovery_protocol.h"

namespace kq {

struct SearchBroadcastOptions {
    std::string destination = kSearchDestination;
    std::uint16_t destinationPort = kPrinterDiscoveryPort;
    std::uint16_t sourcePort = kSearchSourcePort;
};

// Sends the request from `localAddress` (dotted IPv4) and the source port,
// with broadcasting allowed. The error says which step failed and why, in
// the system's words.
std::expected<void, std::string> sendSearchBroadcast(std::string_view localAddress,
                                                     const SearchBroadcastOptions& options = {});

}  // namespace kq
