// Base settings (1F 73, with 1F 72 automatic reprint and 1F 74 buzzer after
// printing) and the self-test page (12 54).

#include <QJsonValue>

#include "settings/model/base_commands.h"
#include "sim/decode_helpers.h"
#include "sim/decoder.h"

namespace kq::sim {
namespace {

// The name of the list entry at `position`, or the raw byte when the list has none.
template <typename T, std::size_t N>
std::string entryName(const std::array<Choice<T>, N>& list, std::uint8_t position) {
    // A byte past the list's end is shown raw. For example, 7 in a five-entry list gives
    // hexByte(7) followed by " (no such entry)".
    return position < N ? std::string{list[position].name} : hexByte(position) + " (no such entry)";
}

std::string codePageName(std::uint8_t value) {
    // Code pages are matched by their value byte, not by position as entryName does.
    for (const auto& page : kCodePages)
        if (page.value == value) return hexByte(value) + " " + std::string{page.name};
    return hexByte(value) + " (no such code page)";
}

// Bytes 3 to 5 read 0 as on; 13 and 16 read 1 as on.
std::string zeroIsOn(std::uint8_t value) {
    // Any byte other than 0 or 1, for example 2, reads as its hex form followed by "?".
    return value == 0 ? "on" : value == 1 ? "off" : hexByte(value) + "?";
}
std::string oneIsOn(std::uint8_t value) {
    return value == 1 ? "on" : value == 0 ? "off" : hexByte(value) + "?";
}

// `c` is 1F 73 followed by nine value bytes at positions 2 to 10.
std::string describeBase(ByteView c, PrinterState& state) {
    const auto set = [&state](const char* key, const QJsonValue& value) {
        state.setValue(QStringLiteral("base"), QString::fromLatin1(key), value);
    };
    set("baudRate", QString::fromStdString(entryName(kBaudRates, c[2])));
    set("cutter", c[3] == 0);
    set("buzzer", c[4] == 0);
    set("drawer", c[5] == 0);
    set("charsPerLine", QString::fromStdString(entryName(kCharsPerLine, c[6])));
    set("density", QString::fromStdString(entryName(kDensities, c[7])));
    set("codePage", c[8]);
    set("parity", QString::fromStdString(entryName(kParities, c[9])));
    set("font", QString::fromStdString(entryName(kFonts, c[10])));

    // The summary lists the fields in its own order, not in byte order.
    return "base settings: code page " + codePageName(c[8]) + ", baud " + entryName(kBaudRates, c[2]) +
           ", parity " + entryName(kParities, c[9]) + ", font " + entryName(kFonts, c[10]) + ", density " +
           entryName(kDensities, c[7]) + ", " + entryName(kCharsPerLine, c[6]) + " chars/line, buzzer " +
           zeroIsOn(c[4]) + ", drawer " + zeroIsOn(c[5]) + ", cutter " + zeroIsOn(c[3]);
}

}  // namespace

void registerBaseRecognisers(RecogniserTable& table) {
    // The lengths given to fixedLength include the two prefix bytes: 11 here, and 3 for the
    // one-value commands.
    table.push_back(fixedLength({0x1F, 0x73}, 11, describeBase));
    table.push_back(fixedLength({0x1F, 0x72}, 3, [](ByteView c, PrinterState& state) {
        // Only byte 1 stores true. A 02 stores false, while the text shows it as "02?".
        state.setValue(QStringLiteral("base"), QStringLiteral("autoReprint"), c[2] == 1);
        return "auto reprint: " + oneIsOn(c[2]);
    }));
    table.push_back(fixedLength({0x1F, 0x74}, 3, [](ByteView c, PrinterState& state) {
        state.setValue(QStringLiteral("base"), QStringLiteral("buzzerAfterPrint"), c[2] == 1);
        return "buzzer after print: " + oneIsOn(c[2]);
    }));
    // The self-test command carries no value, so it adds to a running count instead of setting a
    // value.
    table.push_back(fixedLength({0x12, 0x54}, 2, [](ByteView, PrinterState& state) {
        state.count(QStringLiteral("selfTestPages"));
        return std::string{"self-test page printed"};
    }));
}

}  // namespace kq::sim
