#pragma once
// The BIG5 page: six independent settings, each with its own command. The
// enumerators' values are the bytes the commands carry.

#include <array>
#include <cstdint>

#include "settings/model/build_result.h"
#include "settings/model/choice.h"

namespace kq {

enum class Emulation : std::uint8_t { EscPos = 0x55, Star = 0x33 };
inline constexpr std::array<Choice<Emulation>, 2> kEmulations{{
    {Emulation::EscPos, "EPSON ESC/POS"},
    {Emulation::Star, "STAR(Line/T)"},
}};

enum class CharacterSet : std::uint8_t { Gb18030 = 0x55, Big5 = 0x33 };
inline constexpr std::array<Choice<CharacterSet>, 2> kCharacterSets{{
    {CharacterSet::Gb18030, "Chinese GB18030"},
    {CharacterSet::Big5, "Taiwanese Big5"},
}};

enum class PrintSpeed : std::uint8_t { Mm120 = 0x88, Mm160 = 0x77, Mm200 = 0x66, Mm250 = 0x55 };
inline constexpr std::array<Choice<PrintSpeed>, 4> kPrintSpeeds{{
    {PrintSpeed::Mm120, "120mm/s"},
    {PrintSpeed::Mm160, "160mm/s"},
    {PrintSpeed::Mm200, "200mm/s"},
    {PrintSpeed::Mm250, "250mm/s"},
}};

enum class BarcodeRatio : std::uint8_t { New1To3 = 0x44, Old1To2 = 0x88 };
inline constexpr std::array<Choice<BarcodeRatio>, 2> kBarcodeRatios{{
    {BarcodeRatio::New1To3, "1:3 (New)"},
    {BarcodeRatio::Old1To2, "1:2 (Old)"},
}};

enum class PaperWidth : std::uint8_t { Mm80 = 0x55, Mm58 = 0x33 };
inline constexpr std::array<Choice<PaperWidth>, 2> kPaperWidths{{
    {PaperWidth::Mm80, "80mm"},
    {PaperWidth::Mm58, "58mm"},
}};

enum class AutoReprintMode : std::uint8_t { On = 0x55, Off = 0x33 };
inline constexpr std::array<Choice<AutoReprintMode>, 2> kAutoReprintModes{{
    {AutoReprintMode::On, "ON"},
    {AutoReprintMode::Off, "OFF"},
}};

// The page's defaults are these initializers.
struct Big5Input {
    Emulation emulation = Emulation::EscPos;
    CharacterSet characterSet = CharacterSet::Gb18030;
    PrintSpeed speed = PrintSpeed::Mm160;
    BarcodeRatio barcodeRatio = BarcodeRatio::New1To3;
    PaperWidth paperWidth = PaperWidth::Mm80;
    AutoReprintMode autoReprint = AutoReprintMode::On;
};

// Each starts 1F 1B 1F, then its setting code, a fixed key, the value byte and
// for two of them a trailing byte.
BuildResult buildEmulation(Emulation value);
BuildResult buildCharacterSet(CharacterSet value);
BuildResult buildPrintSpeed(PrintSpeed value);
BuildResult buildBarcodeRatio(BarcodeRatio value);
BuildResult buildPaperWidth(PaperWidth value);
BuildResult buildAutoReprintMode(AutoReprintMode value);

}  // namespace kq
