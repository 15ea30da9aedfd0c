#include <gtest/gtest.h>

#include "command_text.h"
#include "settings/model/heat_time_commands.h"

namespace kq {
namespace {

using test::shown;

TEST(HeatTime, RangeAndRefusals) {
    const std::pair<const char*, const char*> cases[] = {
        {"300", "1F 68 01 2C 01 1F 68 00 2C 01"},
        {"800", "1F 68 01 20 03 1F 68 00 20 03"},
        {"0300", "1F 68 01 2C 01 1F 68 00 2C 01"},
        {"299", "PO_GSTR_HOTTIME_NUMBER_ERR"},
        {"801", "PO_GSTR_HOTTIME_NUMBER_OVER_ERR"},
        {"99999999999", "PO_GSTR_HOTTIME_NUMBER_OVER_ERR"},
        {"", "PO_GSTR_BM_NUMBER_ERR"},
        {"-300", "PO_GSTR_BM_NUMBER_ERR"},
        {"3 00", "PO_GSTR_BM_NUMBER_ERR"},
        {"300.", "PO_GSTR_BM_NUMBER_ERR"},
    };
    for (const auto& [us, expected] : cases) EXPECT_EQ(shown(buildHeatTime(us)), expected) << us;
    EXPECT_EQ(shown(buildHeatTime(HeatTimeInput{}.microseconds)), "1F 68 01 2C 01 1F 68 00 2C 01");
}

}  // namespace
}  // namespace kq
