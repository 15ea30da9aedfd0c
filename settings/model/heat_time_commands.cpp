/*
 * Checks the typed heat time against 300 to 800 and sends it in a 1F 68 01 command, then a 1F 68
 * 00 command.
 */
#include "settings/model/heat_time_commands.h"

#include "settings/model/page_input.h"

namespace kq {

BuildResult buildHeatTime(std::string_view microseconds) {
    const auto value = readNumberField(microseconds);
    if (!value) return refuse(value.error());
    if (*value < kHeatTimeMin) return refuse("PO_GSTR_HOTTIME_NUMBER_ERR");
    if (*value > kHeatTimeMax) return refuse("PO_GSTR_HOTTIME_NUMBER_OVER_ERR");
    // For 500 (0x01F4), lo is F4 and hi is 01.
    const auto lo = static_cast<std::uint8_t>(*value & 0xFF);
    const auto hi = static_cast<std::uint8_t>(*value >> 8);
    return Bytes{0x1F, 0x68, 0x01, lo, hi, 0x1F, 0x68, 0x00, lo, hi};
}

}  // namespace kq
