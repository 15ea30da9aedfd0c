/*
 * Checks that the heat time builder reads a decimal microsecond text, sends it low byte first
 * twice, and refuses the inputs in heat_time_refusals.h.
 */
#include <gtest/gtest.h>

#include "command_text.h"
#include "heat_time_refusals.h"
#include "settings/model/heat_time_commands.h"

namespace kq {
namespace {

using test::shown;

TEST(HeatTime, RangeAndRefusals) {
    // 300 is 0x012C and 800 is 0x0320, the two ends of the accepted range.
    const std::pair<const char*, const char*> cases[] = {
        {"300", "1F 68 01 2C 01 1F 68 00 2C 01"},
        {"800", "1F 68 01 20 03 1F 68 00 20 03"},
        {"0300", "1F 68 01 2C 01 1F 68 00 2C 01"},
    };
    for (const auto& [us, expected] : cases) EXPECT_EQ(shown(buildHeatTime(us)), expected) << us;
    for (const auto& refusal : test::kHeatTimeRefusals)
        EXPECT_EQ(shown(buildHeatTime(refusal.text)), refusal.message.key()) << refusal.text;
    EXPECT_EQ(shown(buildHeatTime(HeatTimeInput{}.microseconds)), "1F 68 01 2C 01 1F 68 00 2C 01");
}

}  // namespace
}  // namespace kq
