#pragma once
// kqtool's words for the entries of the settings pages' lists, and for the
// blackmark command's actions. A profile step is a kqtool command, so the
// profiles the desktop program saves and loads use these words too. Scripts
// and stored profiles hold them: a word, once given, stays.
//
// A table has one word for each value of its type, in the order kqtool's
// messages list them. Which of them a list offers, and in which order the
// page shows them, is the page's choice table's (the Bluetooth page offers
// no 4800 baud).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "settings/model/barcode2d_commands.h"
#include "settings/model/base_commands.h"
#include "settings/model/big5_commands.h"
#include "settings/model/black_mark_commands.h"
#include "settings/model/bluetooth_commands.h"
#include "settings/model/choice.h"
#include "settings/model/ethernet_commands.h"
#include "settings/model/serial_choices.h"
#include "settings/model/serial_framing_commands.h"
#include "settings/model/wifi_commands.h"

namespace kq {

// Words are taken in any case ("None", "TRUE"), by kqtool and by the
// profiles alike.
bool sameWord(std::string_view a, std::string_view b);

template <typename T>
struct OptionWord {
    T value;
    std::string_view word;
};

template <typename T, std::size_t N>
using OptionWords = std::array<OptionWord<T>, N>;

// Base page (the baud rates are the Bluetooth page's too, the parities the
// serial page's).
inline constexpr OptionWords<BaudRate, 6> kBaudRateWords{{{BaudRate::B4800, "4800"},
                                                          {BaudRate::B9600, "9600"},
                                                          {BaudRate::B19200, "19200"},
                                                          {BaudRate::B38400, "38400"},
                                                          {BaudRate::B57600, "57600"},
                                                          {BaudRate::B115200, "115200"}}};
inline constexpr OptionWords<Parity, 3> kParityWords{
    {{Parity::None, "none"}, {Parity::Odd, "odd"}, {Parity::Even, "even"}}};
inline constexpr OptionWords<Font, 3> kFontWords{{{Font::A, "a"}, {Font::B, "b"}, {Font::C, "c"}}};
inline constexpr OptionWords<Density, 2> kDensityWords{
    {{Density::Normal, "normal"}, {Density::Dark, "dark"}}};
inline constexpr OptionWords<CharsPerLine, 2> kCharsPerLineWords{
    {{CharsPerLine::Chars48, "48"}, {CharsPerLine::Chars40, "40"}}};

// Ethernet page.
inline constexpr OptionWords<Dhcp, 2> kDhcpWords{{{Dhcp::Enable, "enable"}, {Dhcp::Disable, "disable"}}};
inline constexpr OptionWords<Duplex, 5> kDuplexWords{{{Duplex::Full100, "100-full"},
                                                      {Duplex::Half100, "100-half"},
                                                      {Duplex::Full10, "10-full"},
                                                      {Duplex::Half10, "10-half"},
                                                      {Duplex::Auto, "auto"}}};

// Wi-Fi page.
inline constexpr OptionWords<WifiMode, 2> kWifiModeWords{{{WifiMode::Sta, "sta"}, {WifiMode::Ap, "ap"}}};
inline constexpr OptionWords<WpaType, 2> kWpaTypeWords{
    {{WpaType::WpaPsk, "wpa"}, {WpaType::Wpa2Psk, "wpa2"}}};
inline constexpr OptionWords<WpaCipher, 2> kWpaCipherWords{
    {{WpaCipher::Aes, "aes"}, {WpaCipher::Tkip, "tkip"}}};
inline constexpr OptionWords<WepType, 2> kWepTypeWords{{{WepType::Open, "open"}, {WepType::Share, "share"}}};

// Black mark page.
inline constexpr OptionWords<BlackMarkAction, 8> kBlackMarkActionWords{
    {{BlackMarkAction::Enable, "enable"},
     {BlackMarkAction::Disable, "disable"},
     {BlackMarkAction::NextMark, "next-mark"},
     {BlackMarkAction::NextCut, "next-cut"},
     {BlackMarkAction::Length, "length"},
     {BlackMarkAction::Width, "width"},
     {BlackMarkAction::PrintOffset, "print-offset"},
     {BlackMarkAction::CutOffset, "cut-offset"}}};

// Bluetooth page.
inline constexpr OptionWords<BluetoothDensity, 3> kBluetoothDensityWords{
    {{BluetoothDensity::Low, "low"}, {BluetoothDensity::Normal, "normal"}, {BluetoothDensity::Dark, "dark"}}};
inline constexpr OptionWords<BluetoothFont, 5> kBluetoothFontWords{{{BluetoothFont::A, "a"},
                                                                    {BluetoothFont::B, "b"},
                                                                    {BluetoothFont::C, "c"},
                                                                    {BluetoothFont::D, "d"},
                                                                    {BluetoothFont::E, "e"}}};
inline constexpr OptionWords<LineEnd, 2> kLineEndWords{{{LineEnd::Lf, "lf"}, {LineEnd::Cr, "cr"}}};

// 2D barcode page.
inline constexpr OptionWords<Barcode2d, 2> kBarcode2dWords{
    {{Barcode2d::Enable, "enable"}, {Barcode2d::Disable, "disable"}}};

// Serial page.
inline constexpr OptionWords<DataBits, 2> kDataBitsWords{{{DataBits::Seven, "7"}, {DataBits::Eight, "8"}}};
inline constexpr OptionWords<StopBits, 2> kStopBitsWords{{{StopBits::One, "1"}, {StopBits::Two, "2"}}};
inline constexpr OptionWords<Handshake, 3> kHandshakeWords{
    {{Handshake::None, "none"}, {Handshake::XonXoff, "xonxoff"}, {Handshake::Hardware, "hardware"}}};

// BIG5 page.
inline constexpr OptionWords<Emulation, 2> kEmulationWords{
    {{Emulation::EscPos, "escpos"}, {Emulation::Star, "star"}}};
inline constexpr OptionWords<CharacterSet, 2> kCharacterSetWords{
    {{CharacterSet::Gb18030, "gb18030"}, {CharacterSet::Big5, "big5"}}};
inline constexpr OptionWords<PrintSpeed, 4> kPrintSpeedWords{{{PrintSpeed::Mm120, "120"},
                                                              {PrintSpeed::Mm160, "160"},
                                                              {PrintSpeed::Mm200, "200"},
                                                              {PrintSpeed::Mm250, "250"}}};
inline constexpr OptionWords<BarcodeRatio, 2> kBarcodeRatioWords{
    {{BarcodeRatio::New1To3, "1:3"}, {BarcodeRatio::Old1To2, "1:2"}}};
inline constexpr OptionWords<PaperWidth, 2> kPaperWidthWords{
    {{PaperWidth::Mm80, "80"}, {PaperWidth::Mm58, "58"}}};
inline constexpr OptionWords<AutoReprintMode, 2> kAutoReprintModeWords{
    {{AutoReprintMode::On, "on"}, {AutoReprintMode::Off, "off"}}};

// The word of `value`; empty when the table has none.
template <typename T, std::size_t N>
constexpr std::string_view wordOf(const OptionWords<T, N>& words, T value) {
    for (const auto& entry : words)
        if (entry.value == value) return entry.word;
    return {};
}

// The words of `list`'s entries in the list's order: the profiles of the
// desktop program name a list's entries by their position.
template <typename T, std::size_t N, std::size_t M>
std::vector<std::string_view> wordsInListOrder(const OptionWords<T, N>& words,
                                               const std::array<Choice<T>, M>& list) {
    std::vector<std::string_view> inOrder;
    inOrder.reserve(M);
    for (const auto& choice : list) inOrder.push_back(wordOf(words, choice.value));
    return inOrder;
}

// A code page's value as the word that names it: decimal or 0x..; nullopt
// for any other word and for a value no code page has.
std::optional<std::uint8_t> codePageOfWord(std::string_view word);

}  // namespace kq
