#include <gtest/gtest.h>

#include <QProgressBar>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "gated_channels.h"
#include "printer_settings_fixture.h"
#include "qt_environment.h"
#include "settings/views/page_table.h"
#include "settings/views/printer_settings_dialog.h"
#include "support/recording_channel.h"
#include "support/recording_notifier.h"

namespace kq {
namespace {

const ConnectionRecord kNetwork{ConnectionKind::Network, "Ethernet"};

std::vector<QWidget*> visiblePages(QTabWidget& tabs) {
    std::vector<QWidget*> visible;
    for (int i = 0; i < tabs.count(); ++i)
        if (tabs.widget(i)->isVisible()) visible.push_back(tabs.widget(i));
    return visible;
}

using OpenSetPrinterDialog = test::PrinterSettingsFixture;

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
    for (int i : {3, 10, 8, 0, 5}) {
        tabs->setCurrentIndex(i);
        EXPECT_EQ(visiblePages(*tabs), std::vector<QWidget*>{tabs->widget(i)}) << "tab " << i;
    }
    EXPECT_TRUE(channels_.writes().empty());
}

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

struct CloseCase {
    const char* name;
    std::function<void(PrinterSettingsDialog&)> close;
    QDialog::DialogCode result;
};

class ClosingTheDialog : public test::PrinterSettingsFixture,
                         public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingTheDialog, SendsNothing) {
    find<QTabWidget>("tabs").setFocus();
    int result = -1;
    QObject::connect(dialog_.get(), &QDialog::finished, [&result](int r) { result = r; });

    GetParam().close(*dialog_);

    EXPECT_EQ(result, GetParam().result);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_TRUE(channels_.writes().empty());
    EXPECT_TRUE(notifier_.notices().empty());
}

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

    dialog.sender().sendCommand({0x12, 0x54});
    dialog.sender().sendCommand({0x1F, 0x00});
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

}  // namespace
}  // namespace kq
