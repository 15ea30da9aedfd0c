#pragma once
// The printers a fleet command (apply, status) works on: one or more --to
// TARGET, a --printers FILE, or --discovered (the printers a network search
// finds). Both commands read their targets here, so they accept the same.

#include <CLI/CLI.hpp>

#include <cstddef>
#include <expected>
#include <string>
#include <vector>

#include "cli/command_context.h"
#include "cli/discovered_printers.h"

namespace kq::cli {

struct FleetOptions {
    std::vector<std::string> to;
    std::string printersFile;
    bool discovered = false;
    DiscoveryRequest discovery;
    std::size_t jobs = 4;
};

// --to (repeatable), --printers FILE, --discovered with --from and --wait,
// and --jobs N.
void addFleetOptions(CLI::App& command, FleetOptions& options);

// The targets in order: the program's --to and the command's, or the file's,
// or the found printers' tcp:// addresses; `fallback` when none was given.
// The error is the exit status; its message has been shown.
std::expected<std::vector<std::string>, int> fleetTargets(CommandContext& context,
                                                          const FleetOptions& options,
                                                          const std::vector<std::string>& fallback);

}  // namespace kq::cli
