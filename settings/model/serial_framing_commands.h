#pragma once
// The serial interface page: the framing and flow control of the printer's
// own serial port (never the tool's side of a serial connection).

#include <array>
#include <cstdint>

#include "settings/model/build_result.h"
#include "settings/model/serial_choices.h"

namespace kq {

enum class DataBits : std::uint8_t { Seven, Eight };
inline constexpr std::array<Choice<DataBits>, 2> kDataBits{
    {{DataBits::Seven, "7 bits"}, {DataBits::Eight, "8 bits"}}};

// kq::StopBits is the serial line's own; the command carries its position.
inline constexpr std::array<Choice<StopBits>, 2> kStopBits{
    {{StopBits::One, "1 bit"}, {StopBits::Two, "2 bits"}}};

enum class Handshake : std::uint8_t { None, XonXoff, Hardware };
inline constexpr std::array<Choice<Handshake>, 3> kHandshakes{{
    {Handshake::None, "None"},
    {Handshake::XonXoff, "XON/XOFF"},
    {Handshake::Hardware, "Hardware"},
}};

// The page's defaults are these initializers.
struct SerialFramingInput {
    DataBits dataBits = DataBits::Eight;
    Parity parity = Parity::None;
    StopBits stopBits = StopBits::One;
    Handshake handshake = Handshake::XonXoff;
};

// 1F 62 53, the UART word-length code (2 for 7 bits, 3 for 8), parity, stop
// bits, handshake.
BuildResult buildSerialFraming(const SerialFramingInput& input);

}  // namespace kq
