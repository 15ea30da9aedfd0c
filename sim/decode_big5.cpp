// The six BIG5 settings (1F 1B 1F and a code).

#include "settings/model/big5_commands.h"
#include "sim/decode_helpers.h"
#include "sim/decoder.h"

namespace kq::sim {
namespace {

// A BIG5 row: its full head (prefix, code and key), the value byte's list and
// an optional trailing byte.
template <typename T, std::size_t N>
Recogniser big5Row(Bytes head, const std::array<Choice<T>, N>& list, std::string label, bool trailer) {
    const std::size_t length = head.size() + 1 + (trailer ? 1 : 0);
    const std::size_t valueAt = head.size();
    return fixedLength(std::move(head), length, [&list, label, valueAt](ByteView c, PrinterState& state) {
        const std::string value = nameOf(list, c[valueAt]);
        state.setValue(QStringLiteral("big5"), QString::fromStdString(label), QString::fromStdString(value));
        return label + ": " + value;
    });
}

}  // namespace

void registerBig5Recognisers(RecogniserTable& table) {
    table.push_back(big5Row({0x1F, 0x1B, 0x1F, 0xDC, 0x10, 0x11, 0x12, 0x15, 0x16, 0x17}, kEmulations,
                            "emulation", false));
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
