/*
 * Turns the serial interface page's four choices into one fixed seven-byte command; the build is
 * never refused.
 */
#include "settings/model/serial_framing_commands.h"

namespace kq {

BuildResult buildSerialFraming(const SerialFramingInput& in) {
    // Each choice goes out as its enum position, and data bits add 2, so DataBits::Eight at
    // position 1 sends 3.
    return Bytes{0x1F,
                 0x62,
                 0x53,
                 static_cast<std::uint8_t>(static_cast<std::uint8_t>(in.dataBits) + 2),
                 static_cast<std::uint8_t>(in.parity),
                 static_cast<std::uint8_t>(in.stopBits),
                 static_cast<std::uint8_t>(in.handshake)};
}

}  // namespace kq
