/*
 * Packs the base page's input into one 17-byte buffer holding three commands, and gives the fixed
 * self-test command.
 */
#include "settings/model/base_commands.h"

namespace kq {

namespace {
// Enum values are sent as their underlying byte, so Font::C becomes 02.
std::uint8_t byteOf(auto choice) {
    return static_cast<std::uint8_t>(choice);
}
// The printer reads 0 as "on" for these three.
std::uint8_t enabledAsZero(bool on) {
    return on ? 0x00 : 0x01;
}
std::uint8_t enabledAsOne(bool on) {
    return on ? 0x01 : 0x00;
}
}  // namespace

// With the defaults, cutter, buzzer and drawer are all on, so each sends 00. Reprint and buzzer
// after print are off by default and also send 00.
BuildResult buildBaseSettings(const BaseSettingsInput& in) {
    return Bytes{0x1F,
                 0x73,
                 byteOf(in.baudRate),
                 enabledAsZero(in.cutter),
                 enabledAsZero(in.buzzer),
                 enabledAsZero(in.drawer),
                 byteOf(in.charsPerLine),
                 byteOf(in.density),
                 in.codePage,
                 byteOf(in.parity),
                 byteOf(in.font),
                 0x1F,
                 0x72,
                 enabledAsOne(in.autoReprint),
                 0x1F,
                 0x74,
                 enabledAsOne(in.buzzerAfterPrint)};
}

BuildResult buildSelfTest() {
    return Bytes{0x12, 0x54};
}

}  // namespace kq
