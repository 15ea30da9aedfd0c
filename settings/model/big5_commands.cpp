/*
 * Builds the six BIG5 page commands from one helper. The helper joins a shared head, the setting's
 * code and key, the value byte and an optional trailer.
 */
#include "settings/model/big5_commands.h"

#include <initializer_list>

namespace kq {

namespace {

// For buildCharacterSet(Big5) this gives 1F 1B 1F EE 11 12 13 33 0A; the enumerator's value is the
// value byte.
Bytes command(std::initializer_list<std::uint8_t> codeAndKey, auto value,
              std::initializer_list<std::uint8_t> trailer = {}) {
    Bytes out{0x1F, 0x1B, 0x1F};
    out.insert(out.end(), codeAndKey);
    out.push_back(static_cast<std::uint8_t>(value));
    out.insert(out.end(), trailer);
    return out;
}

}  // namespace

BuildResult buildEmulation(Emulation v) {
    return command({0xDC, 0x10, 0x11, 0x12, 0x15, 0x16, 0x17}, v);
}
BuildResult buildCharacterSet(CharacterSet v) {
    return command({0xEE, 0x11, 0x12, 0x13}, v, {0x0A});
}
BuildResult buildPrintSpeed(PrintSpeed v) {
    return command({0x96, 0x01, 0x02, 0x03, 0x11, 0x12, 0x13}, v, {0x0D});
}
BuildResult buildBarcodeRatio(BarcodeRatio v) {
    return command({0xA0, 0x18, 0x17, 0x16, 0x01, 0x02, 0x03}, v);
}
BuildResult buildPaperWidth(PaperWidth v) {
    return command({0xA4, 0x01, 0x02, 0x03, 0x11, 0x12, 0x13}, v);
}
BuildResult buildAutoReprintMode(AutoReprintMode v) {
    return command({0xF4, 0x11, 0x22, 0x33}, v);
}

}  // namespace kq
