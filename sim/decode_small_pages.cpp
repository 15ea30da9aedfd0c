// One-line settings: heat time (1F 68), 2D barcode (1F 42), the printer's own
// serial framing (1F 62 53) and the six BIG5 settings (1F 1B 1F and a code).

#include "settings/model/barcode2d_command.h"
#include "settings/model/big5_commands.h"
#include "settings/model/serial_framing_command.h"
#include "sim/decode_helpers.h"
#include "sim/decoder.h"

namespace kq::sim {
namespace {

// A BIG5 row: its full head (prefix, code and key), the value byte's list and
// an optional trailing byte.
template <typename T, std::size_t N>
Recogniser big5Row(Bytes head, const std::array<Choice<T>, N>& list, std::string label, bool trailer) {
    // The head, one value byte, and a trailing byte when `trailer` is set. For example, the
    // language head has 7 bytes, so the command takes 9. The trailing byte must arrive but is
    // never read.
    const std::size_t length = head.size() + 1 + (trailer ? 1 : 0);
    const std::size_t valueAt = head.size();
    // The list is held by reference, so it must outlive the table. Each call below passes a named
    // constant array.
    return fixedLength(std::move(head), length, [&list, label, valueAt](ByteView c, PrinterState& state) {
        const std::string value = nameOf(list, c[valueAt]);
        // Stored in the "big5" section, with the label as key and the entry name as value.
        state.setValue(QStringLiteral("big5"), QString::fromStdString(label), QString::fromStdString(value));
        return label + ": " + value;
    });
}

}  // namespace

void registerSmallPageRecognisers(RecogniserTable& table) {
    // c[2] picks the setting, and the value in microseconds is c[3], c[4] low byte first.
    table.push_back(fixedLength({0x1F, 0x68}, 5, [](ByteView c, PrinterState&) {
        const std::string which = c[2] == 0x01   ? "heat time (1)"
                                  : c[2] == 0x00 ? "heat time (0)"
                                                 : "heat time (?)";
        return which + ": " + std::to_string(highFirst(c[4], c[3])) + " us";
    }));
    // Any byte other than 0x01 is shown as disabled.
    table.push_back(fixedLength({0x1F, 0x42}, 3, [](ByteView c, PrinterState&) {
        return std::string{"2D barcode: "} + (c[2] == 0x01 ? "enabled" : "disabled");
    }));
    // 0x02 gives 7 data bits and 0x03 gives 8. The other three bytes are list lookups, and nothing
    // is stored.
    table.push_back(fixedLength({0x1F, 0x62, 0x53}, 7, [](ByteView c, PrinterState&) {
        const std::string bits = c[3] == 0x02 ? "7" : c[3] == 0x03 ? "8" : hexByte(c[3]) + "?";
        return "serial framing: " + bits + " data bits, parity " + nameOf(kParities, c[4]) + ", stop bits " +
               nameOf(kStopBits, c[5]) + ", handshake " + nameOf(kHandshakes, c[6]);
    }));
    // Ten-byte head and no trailer, so 11 bytes with the value at index 10.
    table.push_back(big5Row({0x1F, 0x1B, 0x1F, 0xDC, 0x10, 0x11, 0x12, 0x15, 0x16, 0x17}, kEmulations,
                            "emulation", false));
    // Seven-byte head plus a trailer, so 9 bytes with the value at index 7.
    table.push_back(big5Row({0x1F, 0x1B, 0x1F, 0xEE, 0x11, 0x12, 0x13}, kCharacterSets, "language", true));
    table.push_back(
        big5Row({0x1F, 0x1B, 0x1F, 0x96, 0x01, 0x02, 0x03, 0x11, 0x12, 0x13}, kPrintSpeeds, "speed", true));
    table.push_back(big5Row({0x1F, 0x1B, 0x1F, 0xA0, 0x18, 0x17, 0x16, 0x01, 0x02, 0x03}, kBarcodeRatios,
                            "barcode ratio", false));
    table.push_back(big5Row({0x1F, 0x1B, 0x1F, 0xA4, 0x01, 0x02, 0x03, 0x11, 0x12, 0x13}, kPaperWidths,
                            "paper width", false));
    table.push_back(
        big5Row({0x1F, 0x1B, 0x1F, 0xF4, 0x11, 0x22, 0x33}, kAutoReprintModes, "auto reprint mode", false));
}

}  // namespace kq::sim
