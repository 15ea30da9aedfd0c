#pragma once
// Commands in tests are written as the printer's documentation writes them
// ("1F 73 02 ..."), and a refusal as its message id, so a failing case shows
// what was built.

#include <clocale>
#include <sstream>
#include <string>
#include <string_view>

#include "connection/model/hex_text.h"
#include "settings/model/build_result.h"

namespace kq::test {

inline Bytes hex(std::string_view text) {
    Bytes out;
    std::istringstream in{std::string(text)};
    unsigned value = 0;
    while (in >> std::hex >> value) out.push_back(static_cast<std::uint8_t>(value));
    return out;
}

// "1F 73 ..." for a command, the message id for a refusal.
inline std::string shown(const BuildResult& result) {
    return result ? hexText(*result) : std::string(result.error().key());
}

// Texts bound for the printer follow the locale, as in the programs.
inline void useLocale(const char* name = "C.UTF-8") {
    std::setlocale(LC_ALL, name);
}

}  // namespace kq::test
