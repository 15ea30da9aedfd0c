/*
 * Reads a whole text as an unsigned 64-bit number. A sign, a leftover character or overflow gives
 * nullopt.
 */
#include "settings/model/number_word.h"

#include <charconv>

namespace kq {

std::optional<std::uint64_t> parseNumber(std::string_view text) {
    int base = 10;
    // At least one character must follow the prefix, so "0x" alone stays decimal and fails on the
    // x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace kq
