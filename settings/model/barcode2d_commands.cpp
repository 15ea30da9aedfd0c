/*
 * Builds the three-byte 2D barcode command, ending 01 only for Enable.
 */
#include "settings/model/barcode2d_commands.h"

namespace kq {

BuildResult buildBarcode2d(const Barcode2dInput& in) {
    return Bytes{0x1F, 0x42, static_cast<std::uint8_t>(in.choice == Barcode2d::Enable ? 0x01 : 0x00)};
}

}  // namespace kq
