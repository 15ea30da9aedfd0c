// 2D barcode support on or off (1F 42).

#include "sim/decode_helpers.h"
#include "sim/decoder.h"

namespace kq::sim {

void registerBarcode2dRecognisers(RecogniserTable& table) {
    table.push_back(fixedLength({0x1F, 0x42}, 3, [](ByteView c, PrinterState&) {
        return std::string{"2D barcode: "} + (c[2] == 0x01 ? "enabled" : "disabled");
    }));
}

}  // namespace kq::sim
