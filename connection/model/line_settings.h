#pragma once
// Serial line settings: what a serial port is configured with before a send.

#include <optional>

namespace kq {

enum class Parity { None, Odd, Even };
enum class StopBits { One, Two };
enum class FlowControl { None, XonXoff, Hardware };

struct LineSettings {
    int baud = 9600;
    int dataBits = 8;
    Parity parity = Parity::None;
    StopBits stopBits = StopBits::One;
    FlowControl flow = FlowControl::None;

    friend bool operator==(const LineSettings&, const LineSettings&) = default;
};

}  // namespace kq
