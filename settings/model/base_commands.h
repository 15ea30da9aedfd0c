#pragma once
// The base page: code page, serial speed and parity, font, density, characters
// per line, buzzer, drawer, cutter, buzzer after printing and automatic
// reprint, all sent as one command; and the self-test page.

#include <array>
#include <cstdint>

#include "settings/model/build_result.h"
#include "settings/model/code_pages.h"
#include "settings/model/serial_choices.h"

namespace kq {

enum class Font : std::uint8_t { A, B, C };
inline constexpr std::array<Choice<Font>, 3> kFonts{{
    {Font::A, "Font-A"},
    {Font::B, "Font-B"},
    {Font::C, "Font-C"},
}};

enum class Density : std::uint8_t { Normal, Dark };
inline constexpr std::array<Choice<Density>, 2> kDensities{{
    {Density::Normal, "Normal"},
    {Density::Dark, "Dark"},
}};

enum class CharsPerLine : std::uint8_t { Chars48, Chars40 };
inline constexpr std::array<Choice<CharsPerLine>, 2> kCharsPerLine{{
    {CharsPerLine::Chars48, "48"},
    {CharsPerLine::Chars40, "40"},
}};

// The page's defaults are these initializers.
struct BaseSettingsInput {
    std::uint8_t codePage = kCodePageChinese;  // a value of kCodePages
    BaudRate baudRate = BaudRate::B19200;
    Parity parity = Parity::None;
    Font font = Font::A;
    Density density = Density::Normal;
    CharsPerLine charsPerLine = CharsPerLine::Chars48;
    bool buzzer = true;
    bool drawer = true;
    bool cutter = true;
    bool buzzerAfterPrint = false;
    bool autoReprint = false;
};

inline constexpr std::size_t kBaseSettingsLength = 17;

// 1F 73 and nine setting bytes, then 1F 72 (reprint) and 1F 74 (buzzer after
// printing). Never refused: every choice is valid.
BuildResult buildBaseSettings(const BaseSettingsInput& input);

// 12 54: print the self-test page.
BuildResult buildSelfTest();

}  // namespace kq
