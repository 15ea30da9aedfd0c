#pragma once
// Several simulated printers in one process, for fleet tests: every --bind
// address and --tcp-port gives one printer with its own state, raw log and
// state file.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <vector>

#include "sim/simulator.h"

namespace kq::sim {

// One address and several ports, several addresses and one port, or as many
// of each, paired in order. `base` holds the options every printer shares.
// With more than one printer, each gets its own raw log and state file: the
// given names with "-1", "-2", ... before the extension, in the order above.
std::expected<std::vector<SimulatorOptions>, std::string> printerSet(const SimulatorOptions& base,
                                                                     const std::vector<std::string>& binds,
                                                                     const std::vector<std::uint16_t>& ports);

// "raw.log" and 2 -> "raw-2.log".
std::filesystem::path numberedPath(const std::filesystem::path& path, std::size_t number);

}  // namespace kq::sim
