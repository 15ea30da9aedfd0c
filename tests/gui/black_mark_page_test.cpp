/*
 * Tests the black mark page through a page harness. Each button pressed at open must send the
 * command built from the BlackMarkInput defaults. Each of the four number fields must feed only
 * its own Set button. Every refused text from the shared refusal list must show its message while
 * the field keeps its text.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "page_harness.h"
#include "qt_environment.h"
#include "settings/black_mark_refusals.h"
#include "settings/model/black_mark_commands.h"
#include "settings/views/black_mark_page.h"

namespace kq {
namespace {

using Harness = test::PageHarness<BlackMarkPage>;

struct ButtonCase {
    const char* button;
    BuildResult expected;
};

TEST(BlackMarkPage, EveryButtonAtPageOpenSendsItsDefaultCommand) {
    const BlackMarkInput defaults;
    const ButtonCase cases[] = {
        {"enableButton", buildBlackMarkEnable()},
        {"disableButton", buildBlackMarkDisable()},
        {"lengthSetButton", buildBlackMarkLength(defaults.length)},
        {"widthSetButton", buildBlackMarkWidth(defaults.width)},
        {"printAfterSetButton", buildPrintStartOffset(defaults.printOffset)},
        {"cutAfterSetButton", buildCutOffset(defaults.cutOffset)},
        {"nextMarkButton", buildNextBlackMark()},
        {"nextCutButton", buildNextCut()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Harness h;
        h.press(c.button);
        h.expectSentOnce(c.expected);
    }
}

TEST(BlackMarkPage, OpensWithItsDefaultTextsAndLabels) {
    Harness h;
    EXPECT_EQ(h.text("lengthEdit"), "300");
    EXPECT_EQ(h.text("widthEdit"), "10");
    EXPECT_EQ(h.text("printAfterEdit"), "0");
    EXPECT_EQ(h.text("cutAfterEdit"), "0");
    EXPECT_EQ(h.find<QLabel>("lengthLabel").text(), "Black Mark Length:");
    EXPECT_EQ(h.find<QLabel>("cutAfterUnitLabel").text(), "mm");
    EXPECT_EQ(h.find<QAbstractButton>("nextMarkButton").text(), "Next Black Mark");
}

// Pairs a field prefix with the builder its Set button must match. The prefix names both the
// field's "Edit" widget and its "SetButton" widget.
struct FieldCase {
    const char* field;
    BuildResult (*build)(std::string_view);
};

constexpr FieldCase kFields[] = {
    {"length", buildBlackMarkLength},
    {"width", buildBlackMarkWidth},
    {"printAfter", buildPrintStartOffset},
    {"cutAfter", buildCutOffset},
};

std::string named(const char* field, const char* suffix) {
    return std::string(field) + suffix;
}

TEST(BlackMarkPage, EachSetReadsOnlyItsOwnField) {
    for (const auto& f : kFields) {
        SCOPED_TRACE(f.field);
        Harness h;
        // Every field first gets the same text "abc", so if a press read any other field, the
        // command would differ from the one built from "10".
        for (const auto& other : kFields) h.type(named(other.field, "Edit").c_str(), "abc");
        // Typing "0010" and expecting the build of "10" shows that leading zeros are dropped
        // before the builder sees the text.
        h.type(named(f.field, "Edit").c_str(), "0010");
        h.press(named(f.field, "SetButton").c_str());
        h.expectSentOnce(f.build("10"));
    }
}

TEST(BlackMarkPage, RefusedFieldsShowTheMessageAndKeepTheirText) {
    for (const auto& f : kFields) {
        // Each field is crossed with each refusal, with a new harness per pair so that no earlier
        // message or write carries over.
        for (const auto& refusal : test::kBlackMarkRefusals) {
            SCOPED_TRACE(named(f.field, " <- ") + refusal.text);
            Harness h;
            h.type(named(f.field, "Edit").c_str(), refusal.text);
            h.press(named(f.field, "SetButton").c_str());
            h.expectRefused(refusal.message);
            EXPECT_EQ(h.text(named(f.field, "Edit").c_str()), refusal.text);
        }
    }
}

}  // namespace
}  // namespace kq
