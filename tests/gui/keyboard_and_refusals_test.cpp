/*
 * Drives the whole printer settings dialog through PrinterSettingsFixture. For each page that can
 * refuse input, a parameterised test shows a tab, fills fields, optionally checks a radio button
 * and presses a Set button. It then expects one notice with the given message, no write, and the
 * focus back in the refused field with all its text selected. A second test checks that
 * Ctrl+PageUp, Ctrl+PageDown, Ctrl+Tab and Ctrl+Shift+Tab switch tabs, wrapping at the ends,
 * without changing a focused drop-down list, and that the focus moves into the page shown.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "printer_settings_fixture.h"
#include "qt_environment.h"
#include "widgets/ip_address_edit.h"

namespace kq {
namespace {

// A refused press puts the operator back into the field that was refused,
// its text selected, so typing replaces it.
struct RefusalCase {
    const char* name;
    // Index of the dialog tab shown before anything is typed, passed to showTab.
    int tab;
    // Applied in order; an address editor is set whole from the dotted text, any other field as
    // line-edit text.
    std::vector<std::pair<const char*, const char*>> typed;  // field, text
    const char* check;                                       // a radio button to check first, or null
    const char* button;
    // The field expected to hold the focus afterwards; for an address editor, its first part.
    const char* refusedField;
    const char* message;
};

class RefusedField : public test::PrinterSettingsFixture,
                     public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedField, GetsTheFocusBackWithItsTextSelected) {
    const auto& c = GetParam();
    showTab(c.tab);
    for (const auto& [field, text] : c.typed) {
        // qobject_cast tells address editors from plain line edits; address text is read as
        // Latin-1, other text as UTF-8.
        if (auto* address = qobject_cast<IpAddressEdit*>(&find(field)))
            address->setAddress(QString::fromLatin1(text));
        else
            find<QLineEdit>(field).setText(QString::fromUtf8(text));
    }
    if (c.check) find<QAbstractButton>(c.check).setChecked(true);
    // Focus is put on the button first, so the test proves the refusal moves it into the field
    // rather than finding it already there.
    find<QAbstractButton>(c.button).setFocus();

    press(c.button);

    // ASSERT stops the test before notices()[0] is read from an empty list.
    ASSERT_EQ(notifier_.notices().size(), 1U);
    EXPECT_EQ(notifier_.notices()[0].message, c.message);
    EXPECT_TRUE(channels_.writes().empty());
    QWidget* refused = &find(c.refusedField);
    // An address editor takes focus in its first part, which is a line edit.
    if (auto* address = qobject_cast<IpAddressEdit*>(refused)) refused = address->part(0);
    EXPECT_EQ(dialog_->focusWidget(), refused)
        << (dialog_->focusWidget() ? dialog_->focusWidget()->objectName().toStdString() : "none");
    auto* edit = qobject_cast<QLineEdit*>(refused);
    // ASSERT stops before a null pointer is dereferenced when the refused widget is not a line
    // edit.
    ASSERT_NE(edit, nullptr);
    // The whole text is selected when the selection equals the text; for an empty field both are
    // empty.
    EXPECT_EQ(edit->selectedText(), edit->text());
}

INSTANTIATE_TEST_SUITE_P(
    EveryPageThatRefuses, RefusedField,
    ::testing::Values(RefusalCase{"HeatTimeBelowItsRange",
                                  5,
                                  {{"heatTimeEdit", "299"}},
                                  nullptr,
                                  "setButton",
                                  "heatTimeEdit",
                                  "PO_GSTR_HOTTIME_NUMBER_ERR"},
                      RefusalCase{"BlackMarkWidthNotANumber",
                                  3,
                                  {{"widthEdit", "1O"}},
                                  nullptr,
                                  "widthSetButton",
                                  "widthEdit",
                                  "PO_GSTR_BM_NUMBER_ERR"},
                      // The second of four number fields with the same message: the right one is found.
                      RefusalCase{"BluetoothOffTime",
                                  4,
                                  {{"idleTimeEdit", "5"}, {"offTimeEdit", "70000"}, {"maxFeedEdit", "x"}},
                                  nullptr,
                                  "parametersSetButton",
                                  "offTimeEdit",
                                  "PO_GSTR_NUMBER_TOO_LARGE_65535"},
                      RefusalCase{"BluetoothPinMissing",
                                  4,
                                  {{"deviceNameEdit", "till 2"}},
                                  nullptr,
                                  "nameSetButton",
                                  "pinEdit",
                                  "PO_GSTR_KBT_PIN_EMPTY_ERR"},
                      RefusalCase{"WifiPskKeyMissing",
                                  2,
                                  {{"ssidEdit", "shop"}},
                                  "wpaRadio",
                                  "setButton",
                                  "pskKeyEdit",
                                  "PO_GSTR_WIFI_PSKKEY_ERR"},
                      RefusalCase{"WifiSsidMissing",
                                  2,
                                  {{"pskKeyEdit", "secret"}},
                                  "wpaRadio",
                                  "setButton",
                                  "ssidEdit",
                                  "PO_GSTR_WIFI_SSID_EMPTY_ERR"},
                      RefusalCase{"EthernetAddressStartingWithZero",
                                  1,
                                  {{"ipAddressEdit", "0.168.1.87"}},
                                  nullptr,
                                  "addressSetButton",
                                  "ipAddressEdit",
                                  "PO_GSTR_INVALID_IP"}),
    [](const auto& param) { return std::string{param.param.name}; });

// Ctrl+Tab and Ctrl+PgDn belong to the tabs, wherever the focus is: a
// drop-down list keeps its value.
using TabKeys = test::PrinterSettingsFixture;

TEST_F(TabKeys, SwitchTabsWhileAListHasTheFocusWithoutChangingIt) {
    auto& tabs = find<QTabWidget>("tabs");
    dialog_->activateWindow();
    // Key events reach the focused widget only once the window is active; the ASSERT stops the
    // test if activation never happens.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
    auto& list = find<QComboBox>("codePageCombo");
    list.setFocus();
    // Recorded so every step can check the list kept its value.
    const int value = list.currentIndex();
    const struct {
        QKeyCombination key;
        int tab;
    } steps[] = {
        {Qt::CTRL | Qt::Key_PageDown, 1},
        {Qt::CTRL | Qt::Key_PageUp, 0},
        {Qt::CTRL | Qt::Key_PageUp, 10},  // round to the last tab
        {Qt::CTRL | Qt::Key_Tab, 0},
        {Qt::CTRL | Qt::Key_Tab, 1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, 0},
    };
    for (const auto& step : steps) {
        // Keys go to whatever holds the focus, or to the tab widget if nothing does; each time tab
        // 0 is shown the list is refocused, so those steps start from the list.
        QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : &tabs;
        if (tabs.currentIndex() == 0) {
            list.setFocus();
            focused = &list;
        }
        // QKeyCombination is split into its key and modifiers because keyClick takes them apart.
        QTest::keyClick(focused, step.key.key(), step.key.keyboardModifiers());
        EXPECT_EQ(tabs.currentIndex(), step.tab);
        EXPECT_EQ(list.currentIndex(), value);
    }
    // The focus went along into the page shown.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The focus must sit somewhere inside the page now shown, not just anywhere in the dialog.
    EXPECT_TRUE(tabs.currentWidget()->isAncestorOf(QApplication::focusWidget()));
}

}  // namespace
}  // namespace kq
