#pragma once
// Small pieces the decoders share to name what a command carries.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "connection/model/bytes.h"
#include "connection/model/hex_text.h"
#include "settings/model/choice.h"

namespace kq::sim {

// The name of the entry whose value is `value` (the byte the command carries,
// or the list position where the command carries that), or the raw byte.
template <typename T, std::size_t N>
std::string nameOf(const std::array<Choice<T>, N>& list, std::uint8_t value) {
    for (const auto& entry : list)
        if (static_cast<std::uint8_t>(entry.value) == value) return std::string{entry.name};
    return hexByte(value) + " (no such entry)";
}

// A text from the printer's point of view: printable ASCII as it is, other
// bytes (and the backslash) as \xNN, so any bytes make a readable text.
inline std::string escaped(ByteView bytes) {
    std::string out;
    for (const std::uint8_t b : bytes) {
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            out += static_cast<char>(b);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(b));
            out += hex;
        }
    }
    return out;
}

// The same in double quotes for an output line, a double quote escaped too.
inline std::string quoted(ByteView bytes) {
    std::string out;
    for (const char c : escaped(bytes)) out += c == '"' ? std::string{"\\x22"} : std::string(1, c);
    return "\"" + out + "\"";
}

inline std::string dotted(ByteView octets) {
    std::string out;
    for (const std::uint8_t b : octets) out += (out.empty() ? "" : ".") + std::to_string(b);
    return out;
}

inline unsigned highFirst(std::uint8_t high, std::uint8_t low) {
    return (unsigned{high} << 8) | low;
}

}  // namespace kq::sim
