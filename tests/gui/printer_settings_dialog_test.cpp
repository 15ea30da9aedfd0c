/*
 * Tests the Set Printer dialog: its tab titles and order, that only the current page is visible,
 * that page object names follow the settings page table, and that closing the dialog by Escape,
 * Enter or the close box sends nothing. Most tests use PrinterSettingsFixture's recording channel.
 * The busy-state tests build the dialog on GatedChannels instead, which hold a write until open()
 * is called. This lets the test look at the dialog while a send is still running, and check the
 * order in which the busy state ends and the result notice arrives.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "connection/model/connection_description.h"
#include "gated_channels.h"
#include "printer_settings_fixture.h"
#include "qt_environment.h"
#include "settings/views/page_table.h"
#include "settings/views/printer_settings_dialog.h"
#include "support/recording_channel.h"
#include "support/recording_notifier.h"
#include "watching_notifier.h"

namespace kq {
namespace {

const ConnectionRecord kNetwork{ConnectionKind::Network, "Ethernet"};

// A page on a tab that is not current is not visible, so for a working tab widget this yields
// exactly the current tab's page.
std::vector<QWidget*> visiblePages(QTabWidget& tabs) {
    std::vector<QWidget*> visible;
    for (int i = 0; i < tabs.count(); ++i)
        if (tabs.widget(i)->isVisible()) visible.push_back(tabs.widget(i));
    return visible;
}

using OpenSetPrinterDialog = test::PrinterSettingsFixture;

// Titles are compared exactly as the dialog shows them, "Heart Time" included. On opening, the
// first tab is current and its page is the only visible one.
TEST_F(OpenSetPrinterDialog, ShowsElevenTabsInOrderWithTheBasePageFirst) {
    auto* tabs = &find<QTabWidget>("tabs");

    const QStringList expected{"Base",       "Ethernet", "Wifi",           "BlackMark", "KBT",  "Heart Time",
                               "2D Barcode", "Serial",   "Search Printer", "BIG5",      "Other"};
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i) titles << tabs->tabText(i);
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(dialog_->windowTitle(), "Set Printer");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(visiblePages(*tabs), std::vector<QWidget*>{tabs->widget(0)});
    EXPECT_TRUE(tabs->widget(0)->objectName().startsWith("CBaseTabDlg"));
}

TEST_F(OpenSetPrinterDialog, EverySelectedTabShowsExactlyItsOwnPage) {
    auto* tabs = &find<QTabWidget>("tabs");
    // The indices jump both forward and back, so each switch must hide a page that is not the
    // neighbouring one. The final check shows that switching tabs writes nothing.
    for (int i : {3, 10, 8, 0, 5}) {
        tabs->setCurrentIndex(i);
        EXPECT_EQ(visiblePages(*tabs), std::vector<QWidget*>{tabs->widget(i)}) << "tab " << i;
    }
    EXPECT_TRUE(channels_.writes().empty());
}

// Each tab's page carries its table slot's objectName. "NotSupplied" is appended when the slot has
// no make function, so a slot named X without one gives a page named XNotSupplied.
TEST_F(OpenSetPrinterDialog, PagesAreNamedAfterTheirSlots) {
    auto* tabs = &find<QTabWidget>("tabs");
    const auto table = settingsPageTable();
    ASSERT_EQ(static_cast<std::size_t>(tabs->count()), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const QString expected =
            QString::fromLatin1(table[i].objectName) + (table[i].make ? "" : "NotSupplied");
        EXPECT_EQ(tabs->widget(static_cast<int>(i))->objectName(), expected);
    }
}

// name becomes the instance's test name; close performs the closing action; result is what
// QDialog::finished must report.
struct CloseCase {
    const char* name;
    std::function<void(PrinterSettingsDialog&)> close;
    QDialog::DialogCode result;
};

class ClosingTheDialog : public test::PrinterSettingsFixture,
                         public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingTheDialog, SendsNothing) {
    find<QTabWidget>("tabs").setFocus();
    // Starting at -1, which is neither Accepted nor Rejected, makes a dialog that never emits
    // finished fail the check.
    int result = -1;
    QObject::connect(dialog_.get(), &QDialog::finished, [&result](int r) { result = r; });

    GetParam().close(*dialog_);

    EXPECT_EQ(result, GetParam().result);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_TRUE(channels_.writes().empty());
    EXPECT_TRUE(notifier_.notices().empty());
}

// The name generator gives instance names such as
// EnterEscapeAndCloseBox/ClosingTheDialog.SendsNothing/Escape.
INSTANTIATE_TEST_SUITE_P(
    EnterEscapeAndCloseBox, ClosingTheDialog,
    ::testing::Values(CloseCase{"Escape",
                                [](PrinterSettingsDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
                                QDialog::Rejected},
                      CloseCase{"Enter",
                                [](PrinterSettingsDialog& d) { QTest::keyClick(&d, Qt::Key_Return); },
                                QDialog::Accepted},
                      CloseCase{"CloseBox", [](PrinterSettingsDialog& d) { d.close(); }, QDialog::Rejected}),
    [](const auto& param) { return std::string{param.param.name}; });

// Two commands are sent back to back. The gate holds the first, so tabs are disabled, the busy bar
// shows and reject() leaves the dialog open. After open(), only the first command's bytes were
// recorded, so the second one, issued while busy, was dropped. A single success notice is sent,
// and reject() then closes the dialog.
TEST(SetPrinterDialog, WhileASendRunsPagesAreDisabledSecondSendsDroppedAndClosingRefused) {
    test::GatedChannels channels;
    test::RecordingNotifier notifier;
    PrinterSettingsDialog dialog(kNetwork, channels, notifier);
    dialog.show();
    auto* tabs = dialog.findChild<QTabWidget*>("tabs");
    auto* busy = dialog.findChild<QProgressBar*>("busyIndicator");
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(busy, nullptr);
    EXPECT_FALSE(busy->isVisible());

    dialog.sender().sendCommand({0x12, 0x54}, {});
    dialog.sender().sendCommand({0x1F, 0x00}, {});
    // waitUntil polls the condition. waiting() == 1 shows the first write reached the channel and
    // is held there.
    ASSERT_TRUE(test::waitUntil([&] { return channels.waiting() == 1; }));
    EXPECT_FALSE(tabs->isEnabled());
    EXPECT_TRUE(busy->isVisible());
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());

    channels.open();
    ASSERT_TRUE(test::waitUntil([&] { return !dialog.sender().busy(); }));
    EXPECT_TRUE(tabs->isEnabled());
    EXPECT_FALSE(busy->isVisible());
    EXPECT_EQ(channels.recorder().sentBytes(), std::vector<Bytes>{Bytes({0x12, 0x54})});
    EXPECT_EQ(channels.recorder().writes().at(0).record.kind, ConnectionKind::Network);
    EXPECT_EQ(notifier.notices(),
              (std::vector<test::RecordedNotice>{{NoticeKind::Success, "PO_GSTR_SET_SUCCESS", ""}}));

    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
}

// The result box waits for OK: by then the window must be usable again, and
// the box must say where the bytes went and what to try next.
TEST(SetPrinterDialog, TheBusyStateEndsBeforeTheResultIsShownAndTheResultTellsWhereAndWhatNext) {
    // AtResult captures the dialog's state at the moment the notifier receives the notice. shown
    // is filled in after the dialog is built, because the notifier has to exist before the dialog
    // it is passed to. The callback only runs on a notice, which comes after the send.
    test::GatedChannels channels;
    struct AtResult {
        bool barVisible, labelVisible, tabsEnabled, senderBusy, waitCursor;
        Notice notice;
    };
    std::vector<AtResult> seen;
    PrinterSettingsDialog* shown = nullptr;
    test::WatchingNotifier notifier([&](const Notice& notice) {
        seen.push_back({shown->findChild<QProgressBar*>("busyIndicator")->isVisible(),
                        shown->findChild<QLabel*>("busyLabel")->isVisible(),
                        shown->findChild<QTabWidget*>("tabs")->isEnabled(), shown->sender().busy(),
                        QApplication::overrideCursor() != nullptr, notice});
    });
    ConnectionSettings settings;
    settings.setPrinterAddress("192.168.1.87");
    PrinterSettingsDialog dialog(kNetwork, channels, notifier);
    shown = &dialog;
    // The connection names built from these settings give the address that appears in the busy
    // label and the notice detail.
    dialog.sender().setConnectionNames(ConnectionNames{settings});
    dialog.show();
    auto* line = dialog.findChild<QLabel*>("busyLabel");
    ASSERT_NE(line, nullptr);
    // Once the gate opens, the held write ends with this failure outcome.
    channels.recorder().failWith(Outcome::fail("PO_GSTR_SET_FAIL", "Connection refused"));

    dialog.sender().sendCommand({0x1F, 0x68}, "Heat Time");
    EXPECT_TRUE(line->isVisible());
    // The label is already set when sendCommand returns, before the gate opens. While the write is
    // held it changes to a "Waiting for the printer" line.
    EXPECT_EQ(line->text(), QString::fromUtf8("Sending to 192.168.1.87:9100…"));
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return line->text().startsWith("Waiting for the printer"); }));

    channels.open();
    ASSERT_TRUE(test::waitUntil([&] { return !seen.empty(); }));
    // A single notice arrives, and by then the bar, label, busy flag and wait cursor are all
    // cleared and the tabs are enabled again.
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_FALSE(seen[0].barVisible);
    EXPECT_FALSE(seen[0].labelVisible);
    EXPECT_TRUE(seen[0].tabsEnabled);
    EXPECT_FALSE(seen[0].senderBusy);
    EXPECT_FALSE(seen[0].waitCursor);
    EXPECT_EQ(seen[0].notice.message, MessageId{"PO_GSTR_SET_FAIL"});
    // The detail has one fact per line: the connection with port 9100, the setting name passed to
    // sendCommand, the reason from the outcome, and a hint that mentions Config Port.
    const QStringList detail = QString::fromStdString(seen[0].notice.detail).split('\n');
    EXPECT_EQ(detail.value(0), "Connection: Network printer 192.168.1.87:9100");
    EXPECT_EQ(detail.value(1), "Setting: Heat Time");
    EXPECT_EQ(detail.value(2), "Reason: Connection refused");
    EXPECT_TRUE(detail.value(3).contains("Config Port")) << detail.join('|').toStdString();
}

}  // namespace
}  // namespace kq
