/*
 * Tests the heat-time page: the field opens at 300 with its labels, Set sends the command built by
 * buildHeatTime from the field's text as typed, and every listed refusal shows its message while
 * keeping the text.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "page_harness.h"
#include "qt_environment.h"
#include "settings/heat_time_refusals.h"
#include "settings/model/heat_time_commands.h"
#include "settings/views/heat_time_page.h"

namespace kq {
namespace {

using Harness = test::PageHarness<HeatTimePage>;

TEST(HeatTimePage, SendsTheFieldAsTyped) {
    for (const char* value : {"300", "0300", "800", "555"}) {
        SCOPED_TRACE(value);
        Harness h;
        // "300" is the opening text, so it is left untyped to cover an untouched field; "0300"
        // checks that a leading zero reaches the builder as typed.
        if (std::string_view(value) != "300") h.type("heatTimeEdit", value);
        h.press("setButton");
        h.expectSentOnce(buildHeatTime(value));
    }
}

TEST(HeatTimePage, OpensWithThreeHundredMicroseconds) {
    Harness h;
    EXPECT_EQ(h.text("heatTimeEdit"), "300");
    EXPECT_EQ(h.find<QLabel>("heatTimeLabel").text(), "Heat Time:");
    EXPECT_EQ(h.find<QLabel>("heatTimeUnitLabel").text(), "us");
    h.press("setButton");
    // Pins the default press to literal bytes, which catches a change inside buildHeatTime itself;
    // the loop above cannot, since it takes its expectation from that builder.
    h.expectSentOnce("1F 68 01 2C 01 1F 68 00 2C 01");
}

TEST(HeatTimePage, RefusalsShowTheirMessageAndKeepTheText) {
    // Each refusal runs on a new harness, so one case's notice cannot leak into the next.
    for (const auto& refusal : test::kHeatTimeRefusals) {
        SCOPED_TRACE(refusal.text);
        Harness h;
        h.type("heatTimeEdit", refusal.text);
        h.press("setButton");
        h.expectRefused(refusal.message);
        // A refused press leaves the field holding exactly what was typed.
        EXPECT_EQ(h.text("heatTimeEdit"), refusal.text);
    }
}

}  // namespace
}  // namespace kq
