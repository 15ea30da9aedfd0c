/*
 * Reads typed text byte by byte. It checks digits, reads decimals with saturation, and counts
 * UTF-8 characters by their lead bytes.
 */
#include "settings/model/page_input.h"

#include <algorithm>
#include <limits>

namespace kq {

namespace {
constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
// UTF-8 continuation bytes belong to the character before them.
constexpr bool startsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
}
}  // namespace

bool isDecimal(std::optional<std::string_view> text) {
    return text && std::ranges::all_of(*text, isDigit);
}

std::int32_t readDecimal(std::string_view digits) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (char c : digits) {
        if (!isDigit(c)) break;
        // Clamping at each step keeps value * 10 within int64, so "99999999999" gives 2147483647.
        value = std::min(value * 10 + (c - '0'), kMax);
    }
    return static_cast<std::int32_t>(value);
}

std::expected<std::int32_t, MessageId> readNumberField(std::string_view text) {
    if (text.empty() || !isDecimal(text)) return std::unexpected(MessageId("PO_GSTR_BM_NUMBER_ERR"));
    return readDecimal(text);
}

// Cuts just before the lead byte of character count + 1. With "é12" and a count of 2, the result
// is "é1", which is three bytes.
std::string_view firstCharacters(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!startsCharacter(text[i])) continue;
        if (seen == count) return text.substr(0, i);
        ++seen;
    }
    return text;
}

std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(std::ranges::count_if(text, startsCharacter));
}

// The limit counts blanks and sign, so "  12" with a limit of 3 reads as 1.
std::int32_t readLeadingInteger(std::string_view text, std::size_t maxChars) {
    std::string_view rest = firstCharacters(text, maxChars);
    while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    const std::int32_t magnitude = readDecimal(rest);
    return negative ? -magnitude : magnitude;
}

}  // namespace kq
