/*
 * Drives the 2D barcode page through a page harness and checks that every press of Set sends the
 * command built from the chosen mode, and that the page keeps showing that choice afterwards.
 */
#include <gtest/gtest.h>

#include "page_harness.h"
#include "qt_environment.h"
#include "settings/model/barcode2d_commands.h"
#include "settings/views/barcode2d_page.h"

namespace kq {
namespace {

using Harness = test::PageHarness<Barcode2dPage>;

TEST(Barcode2dPage, SendsTheChosenModeEachTimeSetIsPressed) {
    Harness h;
    EXPECT_EQ(h.entries("typeCombo"), (QStringList{"*2D Barcode Enable", "2D Barcode Disable"}));
    h.press("setButton");
    h.expectSentOnce(buildBarcode2d({}));

    h.choose("typeCombo", "2D Barcode Disable");
    h.press("setButton");
    h.press("setButton");
    const auto disable = buildBarcode2d({.choice = Barcode2d::Disable});
    ASSERT_TRUE(disable.has_value());
    // The two presses after choosing Disable send two identical commands, so repeated presses are
    // not merged into one.
    EXPECT_EQ(h.sent(), (std::vector<Bytes>{*buildBarcode2d({}), *disable, *disable}));
    EXPECT_EQ(h.find<QComboBox>("typeCombo").currentText(), "2D Barcode Disable");
}

}  // namespace
}  // namespace kq
