#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

#include "printer_settings_fixture.h"
#include "qt_environment.h"
#include "widgets/ip_address_edit.h"

namespace kq {
namespace {

using SettingsPageLayout = test::PrinterSettingsFixture;

// The dialog keeps its template size, so a page that needs more room than
// its tab gives would be drawn clipped.
TEST_F(SettingsPageLayout, EveryPageFitsItsTab) {
    auto* tabs = &find<QTabWidget>("tabs");
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QWidget* page = tabs->widget(i);
        const QSize needed = page->minimumSizeHint();
        EXPECT_LE(needed.width(), page->width()) << page->objectName().toStdString();
        EXPECT_LE(needed.height(), page->height()) << page->objectName().toStdString();
    }
}

// No tab hides behind the tab row's scroll arrows at the dialog's own size.
TEST_F(SettingsPageLayout, EveryTabTitleIsVisibleAtOnce) {
    auto& tabs = find<QTabWidget>("tabs");
    QCoreApplication::processEvents();
    QTabBar* bar = tabs.tabBar();
    for (int i = 0; i < bar->count(); ++i)
        EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << bar->tabText(i).toStdString();
}

// The buttons drawn across the whole width of their frame or page.
TEST_F(SettingsPageLayout, FullWidthButtonsSpanTheirFrame) {
    auto* tabs = &find<QTabWidget>("tabs");
    const struct {
        const char* page;
        const char* button;
    } cases[] = {
        {"CBaseTabDlg", "setButton"},
        {"CBaseTabDlg", "selfTestButton"},
        {"CNetTabDlg", "dhcpSetButton"},
        {"CWifiTabDlg", "setButton"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.button);
        auto* page = dialog_->findChild<QWidget*>(c.page);
        ASSERT_NE(page, nullptr);
        tabs->setCurrentWidget(page);
        QCoreApplication::processEvents();  // lays the page out
        auto* button = page->findChild<QWidget*>(c.button);
        ASSERT_NE(button, nullptr);
        const QWidget* parent = button->parentWidget();
        ASSERT_NE(parent->layout(), nullptr);
        const QRect inside = parent->contentsRect().marginsRemoved(parent->layout()->contentsMargins());
        EXPECT_EQ(button->width(), inside.width());
    }
}

// Assistive technology names a field after its label's buddy.
TEST_F(SettingsPageLayout, LabelsNameTheFieldsBesideThem) {
    const struct {
        const char* page;
        const char* label;
        const char* field;  // nullptr: a label of nothing to type into
    } cases[] = {
        {"CNetTabDlg", "ipLabel", "ipAddressEdit"},
        {"CNetTabDlg", "macLabel", "macEdit0"},
        {"CNetTabDlg", "duplexLabel", "duplexCombo"},
        {"CWifiTabDlg", "pskKeyLabel", "pskKeyEdit"},
        {"CWifiTabDlg", "wepTypeLabel", "wepTypeCombo"},
        {"CBlackMarkTabDlg", "cutAfterLabel", "cutAfterEdit"},
        {"CBlackMarkTabDlg", "cutAfterUnitLabel", nullptr},
        {"CKbtTabDlg", "pageLengthLabel", "pageLengthEdit"},
        {"CKbtTabDlg", "serialLabel", "serialEdit"},
        {"CHotTimeDlg", "heatTimeLabel", "heatTimeEdit"},
        {"C2DBARDlg", "typeLabel", "typeCombo"},
        {"CSerialDlg", "stopBitsLabel", "stopBitsCombo"},
        {"CBig5TabDlg", "autoReprintLabel", "autoReprintCombo"},
        {"COtherDlg", "sequenceNumberLabel", "sequenceNumberEdit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.label);
        auto* page = dialog_->findChild<QWidget*>(c.page);
        ASSERT_NE(page, nullptr);
        auto* label = page->findChild<QLabel*>(c.label);
        ASSERT_NE(label, nullptr);
        QWidget* field = c.field ? page->findChild<QWidget*>(c.field) : nullptr;
        // An address field is named (and focused) through its first part.
        if (auto* address = qobject_cast<IpAddressEdit*>(field)) field = address->part(0);
        EXPECT_EQ(label->buddy(), field);
    }
}

}  // namespace
}  // namespace kq
