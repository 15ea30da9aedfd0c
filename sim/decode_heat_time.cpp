// The heat time (1F 68): which setting and its value in microseconds.

#include "sim/decode_helpers.h"
#include "sim/decoder.h"

namespace kq::sim {

void registerHeatTimeRecognisers(RecogniserTable& table) {
    table.push_back(fixedLength({0x1F, 0x68}, 5, [](ByteView c, PrinterState&) {
        const std::string which = c[2] == 0x01   ? "heat time (1)"
                                  : c[2] == 0x00 ? "heat time (0)"
                                                 : "heat time (?)";
        return which + ": " + std::to_string(highFirst(c[4], c[3])) + " us";
    }));
}

}  // namespace kq::sim
