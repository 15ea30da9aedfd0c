#pragma once
// Commands in tests are written as the printer's documentation writes them:
// "1F 73 02 ...".

#include <sstream>
#include <string_view>

#include "connection/bytes.h"

namespace kq::test {

inline Bytes hex(std::string_view text) {
    Bytes out;
    std::istringstream in{std::string(text)};
    unsigned value = 0;
    while (in >> std::hex >> value) out.push_back(static_cast<std::uint8_t>(value));
    return out;
}

}  // namespace kq::test
