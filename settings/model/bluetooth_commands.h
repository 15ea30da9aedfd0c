#pragma once
// The Bluetooth page: the portable printer's stored parameters (one 28-byte
// command with a checksum), its device name and PIN, its model name and
// serial number.

#include <array>
#include <cstdint>
#include <string>

#include "settings/model/build_result.h"
#include "settings/model/code_pages.h"
#include "settings/model/serial_choices.h"

namespace kq {

// The Bluetooth list starts at 9600.
inline constexpr std::array<Choice<BaudRate>, 5> kBluetoothBaudRates{{
    {BaudRate::B9600, "9600"},
    {BaudRate::B19200, "19200"},
    {BaudRate::B38400, "38400"},
    {BaudRate::B57600, "57600"},
    {BaudRate::B115200, "115200"},
}};

enum class BluetoothDensity : std::uint8_t { Low, Normal, Dark };
inline constexpr std::array<Choice<BluetoothDensity>, 3> kBluetoothDensities{{
    {BluetoothDensity::Low, "Low"},
    {BluetoothDensity::Normal, "Normal"},
    {BluetoothDensity::Dark, "Dark"},
}};

enum class BluetoothFont : std::uint8_t { A, B, C, D, E };
inline constexpr std::array<Choice<BluetoothFont>, 5> kBluetoothFonts{{
    {BluetoothFont::A, "A-12*24"},
    {BluetoothFont::B, "B-9*24"},
    {BluetoothFont::C, "C-9*17"},
    {BluetoothFont::D, "D-8*16"},
    {BluetoothFont::E, "E-16*18"},
}};

enum class LineEnd : std::uint8_t { Lf, Cr };
inline constexpr std::array<Choice<LineEnd>, 2> kLineEnds{
    {{LineEnd::Lf, "LF(0x0A)"}, {LineEnd::Cr, "CR(0x0D)"}}};

// The page's defaults are these initializers; number fields as typed.
struct BluetoothParamsInput {
    BaudRate baudRate = BaudRate::B9600;
    std::uint8_t codePage = kCodePageUnicode;  // a value of kCodePages
    BluetoothDensity density = BluetoothDensity::Low;
    BluetoothFont font = BluetoothFont::A;
    LineEnd lineEnd = LineEnd::Cr;
    std::string idleTime = "0";      // seconds
    std::string offTime = "0";       // seconds
    std::string maxFeed = "200";     // millimetres
    std::string pageLength = "200";  // millimetres
};

// The largest time or length the command's 16-bit fields hold.
inline constexpr std::int32_t kBluetoothFieldMax = 65535;

// 03 FF 60, five zeros, payload length 10 00, 8C, XOR of the payload, then the
// 16-byte payload. The number fields are checked in the order idle time, off
// time, max feed, page length; the first failing one gives the only message:
// "Please input a number" for empty or non-digit text, and
// PO_GSTR_NUMBER_TOO_LARGE_65535 above 65535.
BuildResult buildBluetoothParams(const BluetoothParamsInput& input);

struct BluetoothNameInput {
    std::string name;
    std::string pin;
};

// 1F 53 01, name, 00, PIN, 00.
BuildResult buildBluetoothName(const BluetoothNameInput& input);

struct BluetoothModelInput {
    std::string model;
    std::string serial;
};

// 1F 53 02, model name, 00, serial, 00.
BuildResult buildBluetoothModel(const BluetoothModelInput& input);

}  // namespace kq
