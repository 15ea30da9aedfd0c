/*
 * Checks the black mark page's builders: four that take no input and four that turn a millimetre
 * text into dots. Values come out at 8 dots per millimetre, so "10" becomes 80 (0x50), and the
 * default length gives 09 60, which is 2400 dots. All four value builders share the refusals in
 * black_mark_refusals.h.
 */
#include <gtest/gtest.h>

#include "black_mark_refusals.h"
#include "command_text.h"
#include "settings/model/black_mark_commands.h"

namespace kq {
namespace {

using test::shown;

TEST(BlackMarkCommands, FixedButtons) {
    EXPECT_EQ(shown(buildBlackMarkEnable()), "1F 1B 1F 80 04 05 06 44");
    EXPECT_EQ(shown(buildBlackMarkDisable()), "1F 1B 1F 80 04 05 06 66");
    EXPECT_EQ(shown(buildNextBlackMark()), "48 45 4C 4C 4F 20 57 4E 52 4C 44 21 0A 0C");
    EXPECT_EQ(shown(buildNextCut()), "1D 56 00");
}

TEST(BlackMarkCommands, ValueButtons) {
    using Builder = BuildResult (*)(std::string_view);
    struct Case {
        Builder build;
        const char* mm;
        const char* expected;
    };
    const BlackMarkInput defaults;
    // The 1F 1B 1F commands carry the dots high byte first, so 8191 mm gives 65528 dots as FF F8.
    // The leading zeros in "0010" are read as 10.
    const Case cases[] = {
        {buildBlackMarkLength, defaults.length.c_str(), "1F 1B 1F 81 04 05 06 09 60"},
        {buildBlackMarkWidth, defaults.width.c_str(), "1F 1B 1F 82 04 05 06 00 50"},
        {buildBlackMarkWidth, "0", "1F 1B 1F 82 04 05 06 00 00"},
        {buildBlackMarkLength, "8191", "1F 1B 1F 81 04 05 06 FF F8"},
        {buildBlackMarkLength, "0010", "1F 1B 1F 81 04 05 06 00 50"},
        // GS ( F carries its value low byte first.
        {buildPrintStartOffset, defaults.printOffset.c_str(), "1D 28 46 04 00 01 00 00 00"},
        {buildPrintStartOffset, "300", "1D 28 46 04 00 01 00 60 09"},
        {buildCutOffset, "10", "1D 28 46 04 00 02 00 50 00"},
        {buildCutOffset, "8191", "1D 28 46 04 00 02 00 F8 FF"},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(c.build(c.mm)), c.expected) << c.mm;
}

// Beyond 16 bits of dots a value is refused instead of wrapping to 00 00.
TEST(BlackMarkCommands, EveryValueButtonRefusesAlike) {
    // 8192 mm would be 65536 dots, one past 16 bits, which is why it is the smallest number
    // refused.
    for (const auto build :
         {buildBlackMarkLength, buildBlackMarkWidth, buildPrintStartOffset, buildCutOffset})
        for (const auto& refusal : test::kBlackMarkRefusals)
            EXPECT_EQ(shown(build(refusal.text)), refusal.message.key()) << refusal.text;
}

}  // namespace
}  // namespace kq
