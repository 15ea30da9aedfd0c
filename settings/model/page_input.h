#pragma once
// How the pages read what the operator typed. Texts arrive as typed (UTF-8);
// number fields hold decimal digits only and are read like a 32-bit atol.

#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>

#include "catalog/message_id.h"

namespace kq {

// False for an absent text; otherwise true exactly when every byte is an
// ASCII digit. The empty text is decimal, so callers test for empty first.
bool isDecimal(std::optional<std::string_view> text);

// A digits-only text read as a 32-bit signed decimal; values past 2147483647
// count as 2147483647.
std::int32_t readDecimal(std::string_view digits);

// A number field as the pages check it: empty, or anything but digits, is
// refused with "Please input a number".
std::expected<std::int32_t, MessageId> readNumberField(std::string_view text);

// A small field read as wcstol with base 10 reads it, after keeping only its
// first `maxChars` characters: leading blanks, an optional sign, digits up to
// the first non-digit; no digits gives 0.
std::int32_t readLeadingInteger(std::string_view text, std::size_t maxChars);

// The first `count` characters (not bytes) of a UTF-8 text.
std::string_view firstCharacters(std::string_view text, std::size_t count);

// How many characters (not bytes) a UTF-8 text holds.
std::size_t characterCount(std::string_view text);

}  // namespace kq
