#pragma once
// Numbers as kqtool's command line and the profiles write them: decimal, or
// hexadecimal written 0x... (a leading zero does not make a number octal).

#include <cstdint>
#include <optional>
#include <string_view>

namespace kq {

// nullopt for anything that is not such a number, or too large.
std::optional<std::uint64_t> parseNumber(std::string_view text);

}  // namespace kq
