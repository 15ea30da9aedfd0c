// Datagrams as they may arrive on the discovery port: whatever the parser
// accepts must read back as the reply it came from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "netprinters/model/discovery_protocol.h"
#include "netprinters/model/found_printer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kq::Ipv4Octets source{10, 213, 7, 2};
    // kqsim reads the same port for searches.
    static_cast<void>(kq::isSearchRequest(kq::ByteView{data, size}));
    const auto found = kq::parseDiscoveryReply(kq::ByteView{data, size}, source);
    if (!found) return 0;
    // The address is the sender's, never a field of the datagram.
    if (found->ip != source) std::abort();
    // The texts shown for it are always made, whatever the bytes held.
    if (kq::dottedText(found->mask).empty() || kq::macColonText(found->mac).empty() ||
        kq::macDecimalText(found->mac).empty())
        std::abort();
    // The printers' own reply for the same fields parses back to them.
    const auto again = kq::parseDiscoveryReply(
        kq::discoveryReply(found->mac, found->ip, found->mask, found->gateway), source);
    if (!again || again->mac != found->mac || again->mask != found->mask || again->gateway != found->gateway)
        std::abort();
    return 0;
}
