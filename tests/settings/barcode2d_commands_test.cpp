/*
 * Checks that the 2D barcode builder enables by default and sends the disable byte when asked.
 */
#include <gtest/gtest.h>

#include "command_text.h"
#include "settings/model/barcode2d_commands.h"

namespace kq {
namespace {

using test::shown;

TEST(Barcode2d, EnableAndDisable) {
    EXPECT_EQ(shown(buildBarcode2d({})), "1F 42 01");
    EXPECT_EQ(shown(buildBarcode2d({Barcode2d::Disable})), "1F 42 00");
}

}  // namespace
}  // namespace kq
