// The printer's own serial framing (1F 62 53).

#include "settings/model/serial_framing_commands.h"
#include "sim/decode_helpers.h"
#include "sim/decoder.h"

namespace kq::sim {

// The data-bits byte is 0x02 for 7 and 0x03 for 8. Parity, stop bits and handshake are looked up
// by their byte. Nothing is written to the state.
void registerSerialFramingRecognisers(RecogniserTable& table) {
    table.push_back(fixedLength({0x1F, 0x62, 0x53}, 7, [](ByteView c, PrinterState&) {
        const std::string bits = c[3] == 0x02 ? "7" : c[3] == 0x03 ? "8" : hexByte(c[3]) + "?";
        return "serial framing: " + bits + " data bits, parity " + nameOf(kParities, c[4]) + ", stop bits " +
               nameOf(kStopBits, c[5]) + ", handshake " + nameOf(kHandshakes, c[6]);
    }));
}

}  // namespace kq::sim
