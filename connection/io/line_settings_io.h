#pragma once
// Reading and applying serial line settings on an open terminal device.

#include <array>
#include <expected>

#include "connection/model/line_settings.h"

namespace kq {

// The rates a port can be set to, for the port settings dialog's list.
inline constexpr std::array kStandardBaudRates{
    50,     75,     110,     134,     150,     200,     300,     600,     1200,    1800,
    2400,   4800,   9600,    19200,   38400,   57600,   115200,  230400,  460800,  500000,
    576000, 921600, 1000000, 1152000, 1500000, 2000000, 2500000, 3000000, 3500000, 4000000};

bool isStandardBaudRate(int baud);

// The port's current settings; the errno when they cannot be read (EINVAL for
// a speed outside the standard rates).
std::expected<LineSettings, int> readLineSettings(int fd);

// Puts the port into raw mode (bytes go out unchanged, no CR/LF translation)
// with `settings`. A port that silently keeps another rate counts as refusing
// (EINVAL), as do rates outside the standard ones and data bits outside 5..8.
// 0 or the errno.
int applyLineSettings(int fd, const LineSettings& settings);

}  // namespace kq
