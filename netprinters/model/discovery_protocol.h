#pragma once
// The datagrams of network printer discovery. A search is one broadcast of
// "VNSEARCH" and a zero byte to the printers' port; each printer answers to
// the asker's reply port with "VNFOUND", its MAC address, its subnet mask
// and its gateway. Pure functions over bytes, so the parser can be fuzzed.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "connection/model/bytes.h"
#include "netprinters/model/found_printer.h"

namespace kq {

inline constexpr std::uint16_t kPrinterDiscoveryPort = 3000;  // where printers listen
inline constexpr std::uint16_t kSearchSourcePort = 6000;      // where the request is sent from
inline constexpr std::uint16_t kDiscoveryReplyPort = 6001;    // where replies arrive
inline constexpr const char* kSearchDestination = "255.255.255.255";

// Replies longer than this are not read.
inline constexpr std::size_t kMaxDiscoveryReply = 520;

// Where the fields of a reply lie, counted from the keyword's first letter.
inline constexpr std::size_t kReplyMacOffset = 7;
inline constexpr std::size_t kReplyMaskOffset = 17;
inline constexpr std::size_t kReplyGatewayOffset = 21;
inline constexpr std::size_t kReplyLength = 25;

// The 9 bytes of a search: "VNSEARCH" and its terminating zero byte.
Bytes searchRequest();

// True when "VNSEARCH" stands before the datagram's first zero byte.
bool isSearchRequest(ByteView datagram);

// A reply as the search reads it: "VNFOUND" anywhere before the datagram's
// first zero byte (or anywhere, when there is none); the MAC, mask and gateway
// at their offsets from it, bytes the datagram lacks read as zero. The IP
// address is `source`, the address the datagram came from: the reply's own
// bytes 13 to 16 are never read. None for datagrams without the keyword and
// for datagrams longer than kMaxDiscoveryReply.
std::optional<FoundPrinter> parseDiscoveryReply(ByteView datagram, const Ipv4Octets& source);

// A printer's reply (kReplyLength bytes): the keyword, the MAC, its own
// address in bytes 13 to 16, the mask and the gateway.
Bytes discoveryReply(const MacBytes& mac, const Ipv4Octets& ownAddress, const Ipv4Octets& mask,
                     const Ipv4Octets& gateway);

}  // namespace kq
