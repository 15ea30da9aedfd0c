/*
 * Exercises the Big5 page, where each of six rows has its own combo box and Set button. For each
 * row, the test builds a fresh harness and presses that row's button at open. It then moves every
 * row to a non-default entry and presses again, expecting only the command built from this row's
 * choice. A second test pins the lists and the bytes that the speed row sends at open.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "page_harness.h"
#include "qt_environment.h"
#include "settings/model/big5_commands.h"
#include "settings/views/big5_page.h"

namespace kq {
namespace {

using Harness = test::PageHarness<Big5Page>;

// One row: its name prefix for the "Combo" and "SetButton" widgets, the build expected at open
// from the Big5Input defaults, a non-default entry, and the build that entry should give.
struct RowCase {
    const char* row;
    BuildResult atOpen;
    const char* otherEntry;
    BuildResult withOther;
};

TEST(Big5Page, EachRowSendsOnlyItsOwnSetting) {
    const Big5Input d;
    const RowCase rows[] = {
        {"emulation", buildEmulation(d.emulation), "STAR(Line/T)", buildEmulation(Emulation::Star)},
        {"language", buildCharacterSet(d.characterSet), "Taiwanese Big5",
         buildCharacterSet(CharacterSet::Big5)},
        {"speed", buildPrintSpeed(d.speed), "250mm/s", buildPrintSpeed(PrintSpeed::Mm250)},
        {"barcodeWide", buildBarcodeRatio(d.barcodeRatio), "1:2 (Old)",
         buildBarcodeRatio(BarcodeRatio::Old1To2)},
        {"paperWidth", buildPaperWidth(d.paperWidth), "58mm", buildPaperWidth(PaperWidth::Mm58)},
        {"autoReprint", buildAutoReprintMode(d.autoReprint), "OFF",
         buildAutoReprintMode(AutoReprintMode::Off)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        const std::string combo = std::string(r.row) + "Combo";
        const std::string button = std::string(r.row) + "SetButton";
        Harness h;
        h.press(button.c_str());
        h.expectSentOnce(r.atOpen);

        // The other rows show non-default choices; none of them is sent.
        for (const auto& other : rows)
            if (&other != &r) h.choose((std::string(other.row) + "Combo").c_str(), other.otherEntry);
        h.choose(combo.c_str(), r.otherEntry);
        // Clearing the recorded writes and notices drops the first press, so the next check sees
        // only the second press.
        h.channels.clear();
        h.notifier.clear();
        h.press(button.c_str());
        h.expectSentOnce(r.withOther);
    }
}

TEST(Big5Page, OpensWithItsListsAndThe160mmSpeed) {
    Harness h;
    EXPECT_EQ(h.entries("emulationCombo"), (QStringList{"*EPSON ESC/POS", "STAR(Line/T)"}));
    EXPECT_EQ(h.entries("languageCombo"), (QStringList{"*Chinese GB18030", "Taiwanese Big5"}));
    EXPECT_EQ(h.entries("speedCombo"), (QStringList{"120mm/s", "*160mm/s", "200mm/s", "250mm/s"}));
    EXPECT_EQ(h.entries("barcodeWideCombo"), (QStringList{"*1:3 (New)", "1:2 (Old)"}));
    EXPECT_EQ(h.entries("paperWidthCombo"), (QStringList{"*80mm", "58mm"}));
    EXPECT_EQ(h.entries("autoReprintCombo"), (QStringList{"*ON", "OFF"}));
    EXPECT_EQ(h.find<QLabel>("emulationLabel").text(), "Emualtion Mode:");
    h.press("speedSetButton");
    h.expectSentOnce("1F 1B 1F 96 01 02 03 11 12 13 77 0D");
}

}  // namespace
}  // namespace kq
