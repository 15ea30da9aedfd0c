/*
 * Checks the base settings builder, the self-test command and the code page table. Each expected
 * command is written as spaced hex and compared whole, and the case's label goes with any failure,
 * so a moved byte shows which input caused it.
 */
#include <gtest/gtest.h>

#include <set>

#include "command_text.h"
#include "settings/model/base_commands.h"

namespace kq {
namespace {

using test::hex;

struct BaseCase {
    const char* what;
    BaseSettingsInput input;
    const char* expected;
};

// The all-changed input moves every field off its default. Each of the three checkboxes sends 01
// when unchecked: the cutter-off and drawer-off rows flip one at a time.
TEST(BaseSettings, BuildsTheSeventeenBytes) {
    BaseSettingsInput allChanged;
    allChanged.baudRate = BaudRate::B115200;
    allChanged.parity = Parity::Even;
    allChanged.font = Font::C;
    allChanged.density = Density::Dark;
    allChanged.charsPerLine = CharsPerLine::Chars40;
    allChanged.buzzer = allChanged.drawer = allChanged.cutter = false;
    allChanged.buzzerAfterPrint = allChanged.autoReprint = true;

    // Cutter, buzzer and drawer travel in that order: only one unchecked shows which byte is whose.
    BaseSettingsInput onlyCutterOff;
    onlyCutterOff.cutter = false;
    BaseSettingsInput onlyDrawerOff;
    onlyDrawerOff.drawer = false;

    // The code page has its own byte after the checkbox bytes. It is FF by default and otherwise
    // the page's value as given, 00 or 31 here.
    const BaseCase cases[] = {
        {"defaults", {}, "1F 73 02 00 00 00 00 00 FF 00 00 1F 72 00 1F 74 00"},
        {"everything changed", allChanged, "1F 73 05 01 01 01 01 01 FF 02 02 1F 72 01 1F 74 01"},
        {"cutter off", onlyCutterOff, "1F 73 02 01 00 00 00 00 FF 00 00 1F 72 00 1F 74 00"},
        {"drawer off", onlyDrawerOff, "1F 73 02 00 00 01 00 00 FF 00 00 1F 72 00 1F 74 00"},
        {"CP437", {.codePage = 0x00}, "1F 73 02 00 00 00 00 00 00 00 00 1F 72 00 1F 74 00"},
        {"Armenian", {.codePage = 0x31}, "1F 73 02 00 00 00 00 00 31 00 00 1F 72 00 1F 74 00"},
    };
    for (const auto& c : cases) EXPECT_EQ(buildBaseSettings(c.input), hex(c.expected)) << c.what;
}

TEST(BaseSettings, SelfTestIsTwoBytes) {
    EXPECT_EQ(buildSelfTest(), hex("12 54"));
}

// Putting every value into a set proves the 52 entries hold no duplicate value. Names are compared
// byte for byte, UTF-8 sequences included.
TEST(CodePages, TableHoldsTheFiftyTwoPagesInListOrder) {
    std::set<std::uint8_t> values;
    for (const auto& page : kCodePages) values.insert(page.value);
    EXPECT_EQ(values.size(), 52U);
    EXPECT_EQ(kCodePages[0].name, "CHINESE");
    EXPECT_EQ(kCodePages[5].value, 0xFA);
    EXPECT_EQ(kCodePages[6].name, "CP437 [U.S.A., Standard Europe]");
    EXPECT_EQ(kCodePages[15].name, "CP755 [East Europe\xEF\xBC\x8CLatvian 2]");
    EXPECT_EQ(kCodePages[17].value, 0x0F);
    EXPECT_EQ(kCodePages[17].name, "CP862 [Hebrew]");
    EXPECT_EQ(kCodePages[21].name, "CP858 Multilingual Latin \xE2\x85\xA0+Euro)");
    EXPECT_EQ(kCodePages[51].value, 0x31);
    EXPECT_EQ(kCodePages[51].name, "Armenian");
    // Values 0x0B to 0x0E lie in a gap of the table and must not count as code pages.
    for (std::uint8_t unused = 0x0B; unused <= 0x0E; ++unused) EXPECT_FALSE(isCodePageValue(unused));
}

}  // namespace
}  // namespace kq
