/*
 * Builds the black mark page's commands. The four number fields go through readDots, which checks
 * the typed millimetres and converts them to 16-bit dot counts. markGeometry or markPosition then
 * wraps the count in its command, the two using opposite byte orders. The other builders return
 * fixed bytes.
 */
#include "settings/model/black_mark_commands.h"

#include "settings/model/page_input.h"

namespace kq {

namespace {

// Errors from readNumberField pass through unchanged; only the upper bound is checked here.
std::expected<std::uint16_t, MessageId> readDots(std::string_view mm) {
    const auto value = readNumberField(mm);
    if (!value) return std::unexpected(value.error());
    // A larger value would wrap around in the 16-bit field and move the mark.
    if (*value > kBlackMarkMaxMm) return std::unexpected(MessageId("PO_GSTR_NUMBER_TOO_LARGE_8191"));
    // 300 mm becomes 2400 dots (0x0960); 8191 mm, the largest accepted, becomes 65528 dots and
    // still fits.
    return static_cast<std::uint16_t>(*value * kDotsPerMm);
}

std::uint8_t high(std::uint16_t v) {
    return static_cast<std::uint8_t>(v >> 8);
}
std::uint8_t low(std::uint16_t v) {
    return static_cast<std::uint8_t>(v & 0xFFU);
}

BuildResult markGeometry(std::uint8_t selector, std::string_view mm) {
    const auto dots = readDots(mm);
    if (!dots) return refuse(dots.error());
    // 2400 dots go out as 09 60.
    return Bytes{0x1F, 0x1B, 0x1F, selector, 0x04, 0x05, 0x06, high(*dots), low(*dots)};
}

// GS ( F pL=4 pH=0 a m=0 nL nH: the printer reads the value low byte first.
BuildResult markPosition(std::uint8_t which, std::string_view mm) {
    const auto dots = readDots(mm);
    if (!dots) return refuse(dots.error());
    // 2400 dots go out as 60 09.
    return Bytes{0x1D, 0x28, 0x46, 0x04, 0x00, which, 0x00, low(*dots), high(*dots)};
}

}  // namespace

BuildResult buildBlackMarkEnable() {
    return Bytes{0x1F, 0x1B, 0x1F, 0x80, 0x04, 0x05, 0x06, 0x44};
}
BuildResult buildBlackMarkDisable() {
    return Bytes{0x1F, 0x1B, 0x1F, 0x80, 0x04, 0x05, 0x06, 0x66};
}
BuildResult buildBlackMarkLength(std::string_view mm) {
    return markGeometry(0x81, mm);
}
BuildResult buildBlackMarkWidth(std::string_view mm) {
    return markGeometry(0x82, mm);
}
BuildResult buildPrintStartOffset(std::string_view mm) {
    return markPosition(0x01, mm);
}
BuildResult buildCutOffset(std::string_view mm) {
    return markPosition(0x02, mm);
}

BuildResult buildNextBlackMark() {
    constexpr std::string_view kTestLine = "HELLO WNRLD!\n\f";
    // The test text is sent as its raw characters, with no terminating NUL.
    return Bytes(kTestLine.begin(), kTestLine.end());
}

BuildResult buildNextCut() {
    return Bytes{0x1D, 0x56, 0x00};
}

}  // namespace kq
