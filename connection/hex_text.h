#pragma once
// Bytes as people read them in logs and on the command line: "1F 73 02".

#include <string>

#include "connection/bytes.h"

namespace kq {

// Uppercase two-digit hex, single spaces between bytes, empty for no bytes.
inline std::string hexText(ByteView bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 3);
    for (std::uint8_t b : bytes) {
        if (!text.empty()) text += ' ';
        text += kDigits[b >> 4];
        text += kDigits[b & 0x0F];
    }
    return text;
}

}  // namespace kq
