#pragma once
// Serial line choices shared by the pages that set the printer's own port.

#include <array>
#include <cstdint>

#include "connection/model/line_settings.h"
#include "settings/model/choice.h"

namespace kq {

// Position in the base page's list; the base command carries the position.
enum class BaudRate : std::uint8_t { B4800, B9600, B19200, B38400, B57600, B115200 };

inline constexpr std::array<Choice<BaudRate>, 6> kBaudRates{{
    {BaudRate::B4800, "4800"},
    {BaudRate::B9600, "9600"},
    {BaudRate::B19200, "19200"},
    {BaudRate::B38400, "38400"},
    {BaudRate::B57600, "57600"},
    {BaudRate::B115200, "115200"},
}};

// The line speed in bits per second.
constexpr std::uint32_t bitsPerSecond(BaudRate rate) {
    constexpr std::array<std::uint32_t, 6> kSpeeds{4800, 9600, 19200, 38400, 57600, 115200};
    return kSpeeds[static_cast<std::size_t>(rate)];
}

// kq::Parity is the serial line's own (connection/line_settings.h); the
// commands carry its position in this list.

inline constexpr std::array<Choice<Parity>, 3> kParities{{
    {Parity::None, "None"},
    {Parity::Odd, "Odd"},
    {Parity::Even, "Even"},
}};

}  // namespace kq
