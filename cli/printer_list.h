#pragma once
// A file of printers for commands that work on a fleet: one TARGET a line
// (tcp://HOST[:PORT], serial:..., usb:..., ...), blank lines and # comments
// ignored.

#include <expected>
#include <filesystem>
#include <string>
#include <vector>

namespace kq::cli {

// The targets in file order; the error says why the file cannot be used
// (unreadable, or no target in it).
std::expected<std::vector<std::string>, std::string> readPrinterList(const std::filesystem::path& file);

// The same from text already read.
std::vector<std::string> parsePrinterList(const std::string& text);

}  // namespace kq::cli
