#pragma once
// The network search as kqtool runs it: --from and --wait on a command, the
// desktop program's choice of local address when --from is absent, and the
// failure shown as the program shows it. `discover` uses it; commands that
// work on every printer found (fleets) can use it too.

#include <CLI/CLI.hpp>

#include <chrono>
#include <expected>
#include <string>
#include <vector>

#include "cli/command_context.h"
#include "netprinters/model/found_printer.h"

namespace kq::cli {

struct DiscoveryRequest {
    std::string from;  // empty: the desktop program's rule
    std::chrono::milliseconds wait{3000};
};

// Adds --from LOCAL-ADDRESS and --wait SECONDS (fractions allowed) to `command`.
void addDiscoveryOptions(CLI::App& command, DiscoveryRequest& request);

// Searches and waits; the printers in arrival order. When the search cannot
// be sent, its message is shown and the error is the exit status (3).
std::expected<std::vector<FoundPrinter>, int> discoverPrinters(CommandContext& context,
                                                               const DiscoveryRequest& request);

}  // namespace kq::cli
