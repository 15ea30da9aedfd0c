/*
 * Translates between LineSettings and the termios structure. One table pairs each integer rate
 * with its speed_t constant and is searched in both directions, and small helpers map data bits
 * and flags. fromTermios reads rate, framing and flow back out of a termios. applyLineSettings
 * checks the request, reads the current attributes, makes them raw, sets every field, writes them
 * at once, then reads them back to confirm the rate. Both the read and the write retry on EINTR.
 */
#include "connection/io/line_settings_io.h"

#include <termios.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace kq {
namespace {

// The size comes from kStandardBaudRates, so both lists must list the same rates; lookups are
// linear searches, so order matters only for the dialog.
constexpr std::array<std::pair<int, speed_t>, kStandardBaudRates.size()> kSpeeds{{
    {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
}};

// A rate missing from the table, such as 14400, gives nullopt. isStandardBaudRate then reports
// false and applyLineSettings returns EINVAL.
std::optional<speed_t> speedFor(int baud) {
    const auto* it = std::ranges::find(kSpeeds, baud, &std::pair<int, speed_t>::first);
    if (it == kSpeeds.end()) return std::nullopt;
    return it->second;
}

// A speed the port holds that is not in the table gives nullopt, which readLineSettings reports as
// EINVAL.
std::optional<int> baudFor(speed_t speed) {
    const auto* it = std::ranges::find(kSpeeds, speed, &std::pair<int, speed_t>::second);
    if (it == kSpeeds.end()) return std::nullopt;
    return it->first;
}

std::optional<tcflag_t> sizeFlag(int dataBits) {
    switch (dataBits) {
        case 5:
            return CS5;
        case 6:
            return CS6;
        case 7:
            return CS7;
        case 8:
            return CS8;
        default:
            return std::nullopt;
    }
}

// Any CSIZE value other than CS5, CS6 or CS7 reads as 8 bits.
int dataBitsOf(tcflag_t cflag) {
    switch (cflag & CSIZE) {
        case CS5:
            return 5;
        case CS6:
            return 6;
        case CS7:
            return 7;
        default:
            return 8;
    }
}

std::optional<LineSettings> fromTermios(const termios& t) {
    const auto baud = baudFor(cfgetospeed(&t));
    if (!baud) return std::nullopt;
    LineSettings s;
    s.baud = *baud;
    s.dataBits = dataBitsOf(t.c_cflag);
    // With PARENB clear the parity is None whatever PARODD says.
    s.parity = (t.c_cflag & PARENB) == 0   ? Parity::None
               : (t.c_cflag & PARODD) != 0 ? Parity::Odd
                                           : Parity::Even;
    s.stopBits = (t.c_cflag & CSTOPB) != 0 ? StopBits::Two : StopBits::One;
    // Hardware flow wins when CRTSCTS and IXON/IXOFF are both set; either IXON or IXOFF alone
    // reads as XonXoff.
    if ((t.c_cflag & CRTSCTS) != 0)
        s.flow = FlowControl::Hardware;
    else if ((t.c_iflag & (IXON | IXOFF)) != 0)
        s.flow = FlowControl::XonXoff;
    else
        s.flow = FlowControl::None;
    return s;
}

// Interrupted calls are retried; any other failure returns its errno and leaves `t` unusable.
int getAttributes(int fd, termios& t) {
    while (tcgetattr(fd, &t) != 0)
        if (errno != EINTR) return errno;
    return 0;
}

}  // namespace

bool isStandardBaudRate(int baud) {
    return speedFor(baud).has_value();
}

std::expected<LineSettings, int> readLineSettings(int fd) {
    termios t{};
    if (const int err = getAttributes(fd, t)) return std::unexpected(err);
    const auto settings = fromTermios(t);
    if (!settings) return std::unexpected(EINVAL);
    return *settings;
}

int applyLineSettings(int fd, const LineSettings& settings) {
    const auto speed = speedFor(settings.baud);
    const auto size = sizeFlag(settings.dataBits);
    // Checked before the port is touched, so a refused request leaves its settings unchanged.
    if (!speed || !size) return EINVAL;

    termios t{};
    if (const int err = getAttributes(fd, t)) return err;
    cfmakeraw(&t);
    // CMSPAR too: left over from mark or space parity, it would turn odd into
    // mark and even into space.
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    t.c_cflag |= *size | CLOCAL | CREAD;
    if (settings.parity != Parity::None) t.c_cflag |= PARENB;
    if (settings.parity == Parity::Odd) t.c_cflag |= PARODD;
    if (settings.stopBits == StopBits::Two) t.c_cflag |= CSTOPB;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    if (settings.flow == FlowControl::XonXoff) t.c_iflag |= IXON | IXOFF;
    if (settings.flow == FlowControl::Hardware) t.c_cflag |= CRTSCTS;
    // A read returns as soon as one byte has arrived, with no inter-byte timer.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    if (cfsetispeed(&t, *speed) != 0 || cfsetospeed(&t, *speed) != 0) return EINVAL;
    while (tcsetattr(fd, TCSANOW, &t) != 0)
        if (errno != EINTR) return errno;

    // tcsetattr() succeeds when any of the changes took, and a driver that
    // cannot make a rate quietly keeps another one: every byte would arrive
    // garbled, so that counts as refused. Framing is left to the driver
    // (pseudo-terminals, for one, always report 8 bits without parity).
    const auto applied = readLineSettings(fd);
    if (!applied) return applied.error();
    // Only the rate is compared: asking for 115200 while the driver stays at 9600 gives EINVAL,
    // but a different parity read back is accepted.
    return applied->baud == settings.baud ? 0 : EINVAL;
}

}  // namespace kq
