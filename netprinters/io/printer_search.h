#pragma once
// A search that waits for its answers, for kqtool and the fleet commands:
// listen, send the broadcast, collect the replies for a while, stop. The
// desktop program's search page does not wait; its replies come through the
// DiscoveryHub.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "netprinters/io/search_broadcast.h"
#include "netprinters/model/found_printer.h"

namespace kq {

struct PrinterSearchOptions {
    std::string localAddress;  // where the broadcast is sent from
    std::chrono::milliseconds wait{3000};
    SearchBroadcastOptions broadcast;
    std::uint16_t replyPort = kDiscoveryReplyPort;
    // Replies beyond this many are not kept.
    std::size_t maxPrinters = 4096;
};

// The printers that answered within the wait, in arrival order, duplicates
// kept. The error (listening or sending failed) says why.
std::expected<std::vector<FoundPrinter>, std::string> searchPrinters(const PrinterSearchOptions& options);

}  // namespace kq
