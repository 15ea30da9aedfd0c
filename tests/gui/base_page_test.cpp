/*
 * Checks the printer's base settings page through the settings fixture, which supplies the widget
 * lookup, the choose and press helpers, and the recording channels and notifier. The tests pin the
 * values the page opens with and the single write that Set sends for the defaults and for every
 * changed control. They also check the code page value carried at index 8 of that write, and the
 * self-test command.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include "printer_settings_fixture.h"

namespace kq {
namespace {

using BasePageTest = test::PrinterSettingsFixture;

// Collects every item text of a combo box in order, because QComboBox has no call that returns the
// whole list.
QStringList entries(const QComboBox& box) {
    QStringList out;
    for (int i = 0; i < box.count(); ++i) out << box.itemText(i);
    return out;
}

TEST_F(BasePageTest, OpensWithItsDefaultsAndSendsThemOnSet) {
    EXPECT_EQ(find<QComboBox>("codePageCombo").count(), 52);
    EXPECT_EQ(find<QComboBox>("codePageCombo").currentText(), "CHINESE");
    EXPECT_EQ(entries(find<QComboBox>("baudRateCombo")),
              (QStringList{"4800", "9600", "19200", "38400", "57600", "115200"}));
    EXPECT_EQ(find<QComboBox>("baudRateCombo").currentText(), "19200");
    EXPECT_EQ(entries(find<QComboBox>("parityCombo")), (QStringList{"None", "Odd", "Even"}));
    EXPECT_EQ(entries(find<QComboBox>("characterCombo")), (QStringList{"Font-A", "Font-B", "Font-C"}));
    EXPECT_EQ(entries(find<QComboBox>("densityCombo")), (QStringList{"Normal", "Dark"}));
    EXPECT_EQ(entries(find<QComboBox>("charsPerLineCombo")), (QStringList{"48", "40"}));
    // The three switches that open checked and the two that open unchecked are streamed by name,
    // so a failure shows which box was wrong.
    for (const char* on : {"buzzerCheck", "drawerCheck", "cutterCheck"})
        EXPECT_TRUE(find<QCheckBox>(on).isChecked()) << on;
    for (const char* off : {"buzzerAfterPrintCheck", "autoReprintCheck"})
        EXPECT_FALSE(find<QCheckBox>(off).isChecked()) << off;
    // Shown with its Alt+letter mark.
    EXPECT_EQ(find<QCheckBox>("autoReprintCheck").text().remove(u'&'), "Auto Reprint The Last Receipt");

    press("setButton");

    // Set sends all the settings as one write of 17 bytes and reports one success notice with an
    // empty detail.
    EXPECT_EQ(channels_.sentBytes(),
              (std::vector<Bytes>{{0x1F, 0x73, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x1F,
                                   0x72, 0x00, 0x1F, 0x74, 0x00}}));
    EXPECT_EQ(notifier_.notices(),
              (std::vector<test::RecordedNotice>{{NoticeKind::Success, "PO_GSTR_SET_SUCCESS", ""}}));
}

TEST_F(BasePageTest, EveryChoiceAndSwitchReachesItsByteAndSurvivesATabSwitch) {
    choose("baudRateCombo", "115200");
    choose("parityCombo", "Even");
    choose("characterCombo", "Font-C");
    choose("densityCombo", "Dark");
    choose("charsPerLineCombo", "40");
    // A click toggles each box, so the three that opened checked end unchecked and the two that
    // opened unchecked end checked.
    for (const char* name :
         {"buzzerCheck", "drawerCheck", "cutterCheck", "buzzerAfterPrintCheck", "autoReprintCheck"})
        find<QCheckBox>(name).click();

    // Leaving for another tab and coming back must not reset any choice before Set reads them.
    showTab(4);
    showTab(0);
    press("setButton");

    EXPECT_EQ(channels_.sentBytes(),
              (std::vector<Bytes>{{0x1F, 0x73, 0x05, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF, 0x02, 0x02, 0x1F,
                                   0x72, 0x01, 0x1F, 0x74, 0x01}}));
}

TEST_F(BasePageTest, TheCodePageTravelsAsItsTableValueInByteEight) {
    const std::vector<std::pair<QString, std::uint8_t>> cases{{"CP437 [U.S.A., Standard Europe]", 0x00},
                                                              {"CP862 [Hebrew]", 0x0F},
                                                              {"Armenian", 0x31},
                                                              {"UNICODE", 0xFA}};
    for (const auto& [name, value] : cases) {
        // Clearing before each case keeps only this case's write, so the size check of one and
        // index 8 both refer to it.
        channels_.clear();
        choose("codePageCombo", name);
        press("setButton");
        ASSERT_EQ(channels_.sentBytes().size(), 1U);
        EXPECT_EQ(channels_.sentBytes()[0].at(8), value) << name.toStdString();
    }
}

TEST_F(BasePageTest, SelfTestSendsExactlyItsTwoBytes) {
    press("selfTestButton");
    EXPECT_EQ(channels_.sentBytes(), (std::vector<Bytes>{{0x12, 0x54}}));
}

}  // namespace
}  // namespace kq
