#pragma once
// Bytes as people read them in logs and on the command line: "1F 73 02".

#include <string>

#include "connection/model/bytes.h"

namespace kq {

inline constexpr char kHexDigits[] = "0123456789ABCDEF";

// Uppercase two-digit hex, `separator` between bytes, empty for no bytes:
// "1F 73 02", or with ':' a MAC address "00:1B:2C:3D:4E:5F".
inline std::string hexText(ByteView bytes, char separator = ' ') {
    std::string text;
    text.reserve(bytes.size() * 3);
    for (std::uint8_t b : bytes) {
        if (!text.empty()) text += separator;
        text += kHexDigits[b >> 4];
        text += kHexDigits[b & 0x0F];
    }
    return text;
}

// One byte as a C literal: "0x1F".
inline std::string hexByte(std::uint8_t value) {
    return std::string{"0x"} + kHexDigits[value >> 4] + kHexDigits[value & 0x0F];
}

}  // namespace kq
