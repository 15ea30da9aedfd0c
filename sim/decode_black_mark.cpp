// The black mark commands: detection switch, mark length and width (dots high
// byte first), print-start and cut positions (GS ( F, low byte first), the
// test line that feeds to the next mark, and the full cut.

#include "sim/decode_helpers.h"
#include "sim/decoder.h"

namespace kq::sim {
namespace {

// The code counts 8 dots as one millimetre: whole millimetres are dots / 8, and each leftover dot
// adds 0.125 mm, so the fraction is written as remainder × 125. For example, 20 dots leave
// remainder 4 and give "20 dots (2.500 mm)". A remainder from 1 to 7 gives 125 to 875, so the
// fraction always has three digits.
std::string millimetres(unsigned dots) {
    const std::string mm =
        std::to_string(dots / 8) + (dots % 8 != 0 ? "." + std::to_string(dots % 8 * 125) : "");
    return std::to_string(dots) + " dots (" + mm + " mm)";
}

}  // namespace

void registerBlackMarkRecognisers(RecogniserTable& table) {
    table.push_back(
        fixedLength({0x1F, 0x1B, 0x1F, 0x80, 0x04, 0x05, 0x06}, 8, [](ByteView c, PrinterState& state) {
            // Only 0x44 turns detection on. Any other byte stores false, while the line names 0x66
            // as disabled and marks any other byte with "?".
            const bool on = c[7] == 0x44;
            state.setValue(QStringLiteral("blackMark"), QStringLiteral("enabled"), on);
            return std::string{"black mark: "} + (on             ? "enabled"
                                                  : c[7] == 0x66 ? "disabled"
                                                                 : hexByte(c[7]) + "?");
        }));
    // The seven-byte prefix is followed by two value bytes, high byte first. For example, 00 18
    // gives "24 dots (3 mm)".
    table.push_back(fixedLength({0x1F, 0x1B, 0x1F, 0x81, 0x04, 0x05, 0x06}, 9, [](ByteView c, PrinterState&) {
        return "black mark length: " + millimetres(highFirst(c[7], c[8]));
    }));
    table.push_back(fixedLength({0x1F, 0x1B, 0x1F, 0x82, 0x04, 0x05, 0x06}, 9, [](ByteView c, PrinterState&) {
        return "black mark width: " + millimetres(highFirst(c[7], c[8]));
    }));
    // c[5] picks the setting and c[7], c[8] hold the value low byte first, so they are passed to
    // highFirst swapped. c[6] is not read.
    table.push_back(fixedLength({0x1D, 0x28, 0x46, 0x04, 0x00}, 9, [](ByteView c, PrinterState&) {
        const std::string what = c[5] == 0x01   ? "print start"
                                 : c[5] == 0x02 ? "cut position"
                                                : hexByte(c[5]) + "?";
        return what + " after black mark: " + millimetres(highFirst(c[8], c[7]));
    }));
    // The test text itself is the prefix and its size is the length, so only that exact run of
    // bytes is claimed, newline and form feed included.
    const std::string_view testLine = "HELLO WNRLD!\n\f";
    table.push_back(
        fixedLength(Bytes(testLine.begin(), testLine.end()), testLine.size(), [](ByteView, PrinterState&) {
            return std::string{"test line printed, paper fed to the next black mark"};
        }));
    table.push_back(fixedLength({0x1D, 0x56, 0x00}, 3, [](ByteView, PrinterState& state) {
        state.count(QStringLiteral("cuts"));
        return std::string{"full cut"};
    }));
}

}  // namespace kq::sim
