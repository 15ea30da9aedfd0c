#pragma once
// The black mark page: detection on and off, the mark's length and width, the
// print-start and cut positions after the mark (millimetres, sent as dots at
// 8 per millimetre), and two test buttons.

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/model/build_result.h"

namespace kq {

// The page's default field texts.
struct BlackMarkInput {
    std::string length = "300";
    std::string width = "10";
    std::string printOffset = "0";
    std::string cutOffset = "0";
};

inline constexpr int kDotsPerMm = 8;
// The largest length whose dot count fits the command's 16-bit field.
inline constexpr std::int32_t kBlackMarkMaxMm = 8191;

BuildResult buildBlackMarkEnable();   // 1F 1B 1F 80 04 05 06 44
BuildResult buildBlackMarkDisable();  // 1F 1B 1F 80 04 05 06 66

// Each takes its field's text as typed. Refused with "Please input a number"
// when empty or not all digits, and when above 8191 mm with
// PO_GSTR_NUMBER_TOO_LARGE_8191.
BuildResult buildBlackMarkLength(std::string_view mm);   // 1F 1B 1F 81 04 05 06, dots high byte first
BuildResult buildBlackMarkWidth(std::string_view mm);    // 1F 1B 1F 82 04 05 06, dots high byte first
BuildResult buildPrintStartOffset(std::string_view mm);  // GS ( F, a = 1, dots low byte first
BuildResult buildCutOffset(std::string_view mm);         // GS ( F, a = 2, dots low byte first

BuildResult buildNextBlackMark();  // a test line "HELLO WNRLD!", line feed, form feed
BuildResult buildNextCut();        // GS V 0

// What kqtool's blackmark command does: a button of the page, or a field's
// Set (those from Length on take millimetres).
enum class BlackMarkAction : std::uint8_t {
    Enable,
    Disable,
    NextMark,
    NextCut,
    Length,
    Width,
    PrintOffset,
    CutOffset
};

}  // namespace kq
