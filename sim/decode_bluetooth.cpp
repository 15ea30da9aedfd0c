// The Bluetooth printer's commands: the 28-byte parameter block with its XOR
// checksum, and the name and model commands (two NUL-ended texts each).

#include <algorithm>

#include "settings/model/bluetooth_commands.h"
#include "sim/decode_helpers.h"
#include "sim/decoder.h"

namespace kq::sim {
namespace {

// Reads the 16-bit field at `at` low byte first. For example, 3C 00 gives 60.
unsigned lowFirst(ByteView c, std::size_t at) {
    return highFirst(c[at + 1], c[at]);
}

// fixedLength hands exactly 28 bytes. Byte 11 is the sent checksum, the XOR of bytes 12 to 27.
// Bytes 12–15 hold the baud rate, 16–19 are one-byte list entries, and 20–27 are four low-first
// 16-bit fields.
std::string describeParameters(ByteView c, PrinterState&) {
    std::uint8_t checksum = 0;
    for (std::size_t i = 12; i < c.size(); ++i) checksum ^= c[i];
    // Big-endian. For example, 00 00 25 80 gives 9600.
    const std::uint32_t baud = (std::uint32_t{c[12]} << 24) | (std::uint32_t{c[13]} << 16) |
                               (std::uint32_t{c[14]} << 8) | std::uint32_t{c[15]};
    std::string line = "bluetooth parameters: baud " + std::to_string(baud) + ", code page " +
                       hexByte(c[16]) + " " + nameOf(kCodePages, c[16]) + ", density " +
                       nameOf(kBluetoothDensities, c[17]) + ", font " + nameOf(kBluetoothFonts, c[18]) +
                       ", line end " + nameOf(kLineEnds, c[19]) + ", idle time " +
                       std::to_string(lowFirst(c, 20)) + " s, off time " + std::to_string(lowFirst(c, 22)) +
                       " s, max feed " + std::to_string(lowFirst(c, 24)) + " mm, page length " +
                       std::to_string(lowFirst(c, 26)) + " mm";
    // A wrong checksum does not reject the command: it is still claimed and every field shown,
    // with the sent and computed values added.
    if (checksum != c[11])
        line += ", CHECKSUM WRONG (" + hexByte(c[11]) + ", expected " + hexByte(checksum) + ")";
    return line;
}

// Two texts after the three-byte head, each ended by a NUL. The decoder hands
// over the bytes up to the second NUL (kTwoTexts).
constexpr Terminator kTwoTexts{0x00, 2};

// The decoder has already cut the bytes after the second NUL past the three-byte head. The NULs
// are searched again here, and a missing one gives nullopt. The length includes the second NUL: 1F
// 53 01 'a' 00 '1' '2' 00 gives texts "a" and "12" and length 8.
DecodeFunction twoTexts(std::string label, std::string first, std::string second) {
    return [=](ByteView bytes, PrinterState&) -> std::optional<Decoded> {
        const auto end1 = std::find(bytes.begin() + 3, bytes.end(), 0x00);
        if (end1 == bytes.end()) return std::nullopt;
        const auto end2 = std::find(end1 + 1, bytes.end(), 0x00);
        if (end2 == bytes.end()) return std::nullopt;
        const auto length = static_cast<std::size_t>(end2 - bytes.begin()) + 1;
        const ByteView a(bytes.begin() + 3, end1);
        const ByteView b(end1 + 1, end2);
        return Decoded{length, label + ": " + first + " " + quoted(a) + ", " + second + " " + quoted(b)};
    };
}

}  // namespace

void registerBluetoothRecognisers(RecogniserTable& table) {
    // The 11-byte prefix, the checksum byte and 16 parameter bytes make the 28 bytes.
    table.push_back(fixedLength({0x03, 0xFF, 0x60, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x8C}, 28,
                                describeParameters));
    table.push_back({{0x1F, 0x53, 0x01}, twoTexts("bluetooth name", "device name", "PIN"), kTwoTexts});
    table.push_back({{0x1F, 0x53, 0x02}, twoTexts("bluetooth model", "model name", "serial"), kTwoTexts});
}

}  // namespace kq::sim
