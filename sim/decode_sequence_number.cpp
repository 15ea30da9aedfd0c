// The sequence number: 1F 77, four characters, a 16-bit number high byte
// first. Registered after the Wi-Fi command, which shares the prefix.

#include "sim/decode_helpers.h"
#include "sim/decoder.h"

namespace kq::sim {

void registerSequenceNumberRecognisers(RecogniserTable& table) {
    table.push_back(fixedLength({0x1F, 0x77}, 8, [](ByteView c, PrinterState& state) {
        const ByteView sequence = c.subspan(2, 4);
        state.setValue(QStringLiteral("sequence"), QStringLiteral("number"),
                       QString::fromStdString(escaped(sequence)));
        return "sequence number: " + quoted(sequence) + ", " + std::to_string(highFirst(c[6], c[7]));
    }));
}

}  // namespace kq::sim
