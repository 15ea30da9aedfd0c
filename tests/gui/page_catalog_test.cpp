/*
 * Tests, under the shipped translation catalogs, what the real windows and settings pages show. It
 * checks translated labels, message-box and file-dialog texts, port choices and Qt's own strings.
 * It also checks that every Alt+letter is unique within a window or page, that controls carry
 * tooltips, and that list headers are translated. The ChineseCatalog and EnglishCatalog fixtures
 * switch the process environment and locale to one catalog and restore them in TearDown. Scopes
 * builds each window once so the keyboard and hint checks can walk them all. ModalWatcher and
 * ModalAnswerer close the modal dialogs that the code opens.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "catalog/catalog.h"
#include "catalog/qt_translation.h"
#include "connection/views/ethernet_port_dialog.h"
#include "connection/views/lpt_port_dialog.h"
#include "connection/views/serial_port_dialog.h"
#include "download/views/download_dialog.h"
#include "modal_answerer.h"
#include "modal_watcher.h"
#include "netprinters/views/network_parameters_dialog.h"
#include "netprinters/views/search_page.h"
#include "page_harness.h"
#include "qt_environment.h"
#include "settings/views/big5_page.h"
#include "settings/views/bluetooth_page.h"
#include "settings/views/heat_time_page.h"
#include "settings/views/page_table.h"
#include "settings/views/printer_settings_dialog.h"
#include "settings/views/sequence_number_page.h"
#include "settings/views/serial_framing_page.h"
#include "shell/main_window.h"
#include "shell/message_box_notifier.h"
#include "shell/profile_buttons.h"
#include "status/views/status_dialog.h"
#include "support/paths.h"
#include "support/recording_channel.h"
#include "support/recording_notifier.h"
#include "widgets/ip_address_edit.h"
#include "widgets/mnemonics.h"
#include "widgets/page_helpers.h"

namespace kq {
namespace {

// A shipped catalog for the length of one test; the built-in English and
// the process locale come back afterwards.
class ShippedCatalog : public ::testing::Test {
protected:
    // language_ names a subdirectory of Lang; both subclasses pass string literals, so the pointer
    // stays valid for the whole fixture.
    explicit ShippedCatalog(const char* language) : language_(language) {}

    // It fails before touching the environment if the compiled catalog for this language is absent
    // beside the test binary. That way TearDown never restores values that were never saved.
    void SetUp() override {
        const auto lang = test::binDir() / "Lang";
        ASSERT_TRUE(std::filesystem::exists(lang / language_ / "LC_MESSAGES" / "PrinterConfig.mo")) << lang;
        // Only a set LC_ALL is remembered; the optional separates "unset" from any set value, so
        // TearDown can unset it again rather than set it to something.
        if (const char* all = std::getenv("LC_ALL")) previousLcAll_ = all;
        // Passing nullptr only queries the current locale. The result is copied into a std::string
        // because later setlocale calls may overwrite the buffer it points into.
        previousLocale_ = std::setlocale(LC_ALL, nullptr);
        // gettext ignores LANGUAGE in the C locale.
        ::setenv("LC_ALL", "C.UTF-8", 1);
        ::setenv("LANGUAGE", language_, 1);
        // The catalog is loaded only after LC_ALL and LANGUAGE are set, so it is looked up for the
        // chosen language.
        startCatalog(lang);
    }
    // Restoration runs in this order: the environment first, then a catalog load from a directory
    // that does not exist, which leaves the built-in English, and finally the saved C locale.
    void TearDown() override {
        ::unsetenv("LANGUAGE");
        if (previousLcAll_)
            ::setenv("LC_ALL", previousLcAll_->c_str(), 1);
        else
            ::unsetenv("LC_ALL");
        startCatalog(std::filesystem::path("/nonexistent"));
        std::setlocale(LC_ALL, previousLocale_.c_str());
    }

private:
    const char* language_;
    std::optional<std::string> previousLcAll_;
    std::string previousLocale_;
};

class ChineseCatalog : public ShippedCatalog {
protected:
    ChineseCatalog() : ShippedCatalog("zh_CN") {}
};

class EnglishCatalog : public ShippedCatalog {
protected:
    EnglishCatalog() : ShippedCatalog("en") {}
};

// The template keyword is needed because h depends on Page, so find would otherwise parse as a
// non-template member.
template <class Page>
QString labelText(test::PageHarness<Page>& h, const char* name) {
    return h.template find<QLabel>(name).text();
}

// It counts a string as Chinese if any code unit is at or above U+4E00, the start of the CJK
// Unified Ideographs block. Fullwidth punctuation above that value also counts.
bool hasChinese(const QString& text) {
    return std::ranges::any_of(text, [](QChar c) { return c.unicode() >= 0x4E00; });
}

// Each label with a catalog id is compared both with uiText, which must follow the catalog, and
// with its built-in English, which it must no longer equal. serialLabel is expected to stay in
// English.
TEST_F(ChineseCatalog, LabelsFollowTheCatalogAndTextsWithoutAnIdKeepTheLayout) {
    test::PageHarness<SerialFramingPage> serial;
    EXPECT_EQ(labelText(serial, "parityLabel"), uiText("PO_GSTR_PARITY"));
    EXPECT_NE(labelText(serial, "parityLabel"), "Parity:");
    // An id without built-in English text is still translated by the catalog.
    EXPECT_EQ(labelText(serial, "stopBitsLabel"), "停止位：");
    EXPECT_EQ(serial.find<QAbstractButton>("setButton").text(), uiText("PO_GSTR_SET"));
    EXPECT_NE(serial.find<QAbstractButton>("setButton").text(), "Set");

    test::PageHarness<BluetoothPage> bluetooth;
    EXPECT_EQ(labelText(bluetooth, "deviceNameLabel"), uiText("PO_IDC_STATIC_KBT_DEV_NAME"));
    EXPECT_NE(labelText(bluetooth, "deviceNameLabel"), "Device Name:");
    EXPECT_EQ(labelText(bluetooth, "serialLabel"), "Serial:");

    test::PageHarness<SequenceNumberPage> sequence;
    EXPECT_EQ(labelText(sequence, "sequenceNumberLabel"), "序列号：");
}

// The box is opened on the test thread; the answerer's polling timer reaches it while the box runs
// its own loop.
TEST_F(ChineseCatalog, MessageBoxButtonsAreTranslatedWithTheText) {
    MessageBoxNotifier notifier;
    test::ModalAnswerer answerer;
    notifier.show({NoticeKind::Success, "PO_GSTR_SET_SUCCESS", {}});
    ASSERT_EQ(answerer.seen().size(), 1U);
    const auto& box = answerer.seen()[0];
    EXPECT_EQ(box.text, uiText("PO_GSTR_SET_SUCCESS"));
    EXPECT_TRUE(box.buttonTexts.contains(uiText("PO_GSTR_OK"))) << box.buttonTexts.join(",").toStdString();
    EXPECT_TRUE(box.buttonTexts.contains(uiText("PO_GSTR_MSGBOX_CANCEL")));
    EXPECT_FALSE(box.buttonTexts.contains("OK"));
    EXPECT_FALSE(box.buttonTexts.contains("Cancel"));
}

// The file dialogs of the Download window name their filters in the
// catalog's language; the patterns stay as they are.
TEST_F(ChineseCatalog, FileChoosersNameTheirFiltersInChinese) {
    // The catalog must already be active when the choosers are built, since their filter names are
    // expected in Chinese.
    const FileChoosers choosers = systemFileChoosers();
    QStringList filters;
    // Each dialog's filters are appended in order, and the dialog is then cancelled so the call
    // returns.
    test::ModalWatcher watcher([&filters](QWidget& modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(&modal)) filters << dialog->nameFilters();
        test::cancelDialog(modal);
    });
    QWidget owner;
    // A cancelled chooser yields an empty result. Both calls together must have shown three
    // filters in total, in the order the dialogs opened.
    EXPECT_TRUE(choosers.logos(&owner).isEmpty());
    EXPECT_TRUE(choosers.firmware(&owner).isEmpty());
    ASSERT_EQ(filters.size(), 3) << filters.join(" | ").toStdString();
    EXPECT_EQ(filters[0], uiText("PO_GSTR_FILTER_BMP_FILES") + " (*.bmp)");
    // Only the start is fixed, because the all-images pattern list continues after *.bmp.
    EXPECT_TRUE(filters[1].startsWith(uiText("PO_GSTR_FILTER_ALL_IMAGES") + " (*.bmp "))
        << filters[1].toStdString();
    EXPECT_EQ(filters[2], uiText("PO_GSTR_FILTER_FIRMWARE") + " (*.bin)");
    for (const QString& filter : filters) EXPECT_TRUE(hasChinese(filter)) << filter.toStdString();
}

// Qt's own texts follow the language as the program's do: the standard
// buttons of a box and the file dialog's labels and buttons.
TEST_F(ChineseCatalog, QtsOwnDialogsSpeakChinese) {
    // installQtTranslation gives a null result when Qt's translation for the locale cannot be
    // found. The test then skips instead of failing.
    const auto qtTexts = installQtTranslation(QLocale(QLocale::Chinese, QLocale::China));
    if (!qtTexts) GTEST_SKIP() << "Qt's Chinese translation is not installed (qt6-translations-l10n)";

    // The box is built after the translation is installed, so its standard buttons already carry
    // the translated texts.
    QMessageBox box(QMessageBox::NoIcon, {}, "?", QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "取消");
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), "确定");

    QStringList fileDialogTexts;
    // Every label and push-button text in the file dialog is collected before it is cancelled. The
    // firmware chooser's return value is not needed.
    test::ModalWatcher watcher([&fileDialogTexts](QWidget& modal) {
        for (auto* label : modal.findChildren<QLabel*>()) fileDialogTexts << label->text();
        for (auto* button : modal.findChildren<QPushButton*>()) fileDialogTexts << button->text();
        test::cancelDialog(modal);
    });
    QWidget owner;
    systemFileChoosers().firmware(&owner);
    EXPECT_TRUE(fileDialogTexts.contains("取消")) << fileDialogTexts.join(" | ").toStdString();
    EXPECT_TRUE(fileDialogTexts.contains("查找范围："));
    EXPECT_FALSE(fileDialogTexts.contains("Cancel"));
}

TEST_F(ChineseCatalog, PortSettingsChoicesAreTranslatedToo) {
    SerialPortDialog dialog("/dev/ttyS0", LineSettings{});
    auto* parity = dialog.findChild<QComboBox*>("parityCombo");
    auto* flow = dialog.findChild<QComboBox*>("flowControlCombo");
    ASSERT_NE(parity, nullptr);
    ASSERT_NE(flow, nullptr);
    // No parity choice may keep any of the built-in English words.
    for (int i = 0; i < parity->count(); ++i)
        EXPECT_FALSE(QStringList({"None", "Odd", "Even"}).contains(parity->itemText(i))) << i;
    // The flow-control list puts None at index 0 and Hardware at index 2.
    EXPECT_EQ(flow->itemText(0), uiText("PO_GSTR_SERIAL_DLG_NONE"));
    EXPECT_EQ(flow->itemText(2), uiText("PO_GSTR_SERIAL_DLG_HARDWARE"));
    EXPECT_NE(flow->itemText(2), "Hardware");
}

// The windows and every page of the Set Printer dialog, as the program makes
// them: the search page hosted in its slot, the profile buttons beside the pages.
struct Scopes {
    // The members are constructed in declaration order. channels, notifier, hub and exchange
    // therefore exist before dialog, whose factory lambda reaches them through this. profiles also
    // needs dialog to exist first.
    test::RecordingChannels channels;
    test::RecordingNotifier notifier;
    ConnectionSettings settings;
    DiscoveryHub hub;
    BackgroundExchange exchange;
    // The factory list maps the slot name CUDPSearchTabDlg to a SearchPage built from this
    // struct's hub, exchange and notifier. The search page is thus hosted inside the settings
    // dialog. The empty sendSearch and localAddresses leave nothing to search with.
    PrinterSettingsDialog dialog{
        {ConnectionKind::Network, "Ethernet"},
        channels,
        notifier,
        nullptr,
        {{"CUDPSearchTabDlg", [this](PrinterSettingsDialog&, QWidget* parent) -> QWidget* {
              return new SearchPage(
                  SearchPageServices{
                      .discovery = hub,
                      .sendSearch = {},
                      .localAddresses = {},
                      .exchange = exchange,
                      .notifier = notifier,
                      .showStatus = [](const FoundPrinter&) {},
                  },
                  parent);
          }}}};
    ProfileButtons profiles{dialog, notifier, ProfileFileDialogs{}};
    MainWindow main{ShellServices{
        .channels = channels,
        .notifier = notifier,
        .settings = settings,
        .listPorts =
            [] {
                return std::vector<PortEntry>{{ConnectionKind::Serial, "/dev/ttyS0", "/dev/ttyS0"}};
            },
        .listQueues = [](std::stop_token) -> QueueListing { return std::vector<std::string>{"receipt"}; },
        .findUsbPrinter = [] { return std::optional<std::string>{}; },
        .lptStore = LptTimeoutStore{QStringLiteral("/nonexistent/lpt.ini")},
    }};
    EthernetPortDialog ethernet{settings};
    LptTimeoutStore store{QStringLiteral("/nonexistent/lpt.ini")};
    LptPortDialog lpt{30, store, notifier};
    SerialPortDialog serial{QStringLiteral("/dev/ttyUSB0"), LineSettings{}};
    DownloadDialog download{{ConnectionKind::Network, "Ethernet"}, channels, notifier, FileChoosers{}};
    // The addresses come from the range reserved for documentation.
    NetworkParametersDialog parameters{
        FoundPrinter{{0, 1, 2, 3, 4, 5}, {192, 0, 2, 7}, {255, 255, 255, 0}, {192, 0, 2, 1}}, exchange,
        notifier};
    // The status query always fails with NoAnswer, so building the dialog reaches no printer.
    StatusDialog status{"192.0.2.7", []() -> StatusResult {
                            return std::unexpected(
                                StatusFailure{StatusFailureKind::NoAnswer, "PO_GSTR_STATUS_NO_ANSWER", {}});
                        }};

    // It returns the pages in tab order, taken from the dialog's QTabWidget named "tabs".
    std::vector<QWidget*> pages() {
        std::vector<QWidget*> out;
        auto* tabs = dialog.findChild<QTabWidget*>("tabs");
        for (int i = 0; i < tabs->count(); ++i) out.push_back(tabs->widget(i));
        return out;
    }
    // What takes Alt+letters together: a window, or one page of Set Printer
    // with the row of buttons that stays beside every page.
    std::vector<std::vector<QWidget*>> all() {
        std::vector<std::vector<QWidget*>> out{{&main},     {&ethernet},   {&lpt},   {&serial},
                                               {&download}, {&parameters}, {&status}};
        auto* actions = dialog.findChild<QWidget*>("actionRow");
        for (QWidget* page : pages()) out.push_back({page, actions});
        return out;
    }
    // The windows whose every control says what it does.
    std::vector<QWidget*> hinted() {
        return {&download, dialog.findChild<QWidget*>("CUDPSearchTabDlg"), &parameters, &status};
    }
};

// Every button and every label that names a field has an Alt+letter, and no
// two share one within a page or window.
void expectUniqueMnemonics(const std::vector<QWidget*>& parts) {
    // taken maps each Alt letter to the first text that used it within this scope, so a clash can
    // report both texts.
    QMap<QChar, QString> taken;
    QList<QWidget*> widgets;
    for (QWidget* part : parts) widgets << part->findChildren<QWidget*>();
    // The first part names the scope in failure messages.
    const QWidget& scope = *parts.front();
    for (QWidget* widget : widgets) {
        QString shown;
        // Buttons are always checked, but labels only when they have a buddy field. Other labels
        // have no field for Alt to focus.
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            shown = button->text();
        else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            shown = label->text();
        if (shown.isEmpty()) continue;
        // A null letter means the text has no mark. After reporting that, the text is skipped so
        // it cannot clash. For example, a second text marked with S in the same scope fails
        // against the first one.
        const QChar letter = mnemonicOf(shown);
        EXPECT_FALSE(letter.isNull()) << scope.objectName().toStdString() << ": " << shown.toStdString();
        if (letter.isNull()) continue;
        EXPECT_FALSE(taken.contains(letter))
            << scope.objectName().toStdString() << ": " << shown.toStdString() << " and "
            << taken.value(letter).toStdString();
        taken.insert(letter, shown);
    }
}

// Every setting of every settings page says what it changes on the printer
// (the "Set" buttons send what their row shows).
void expectHints(QWidget& page, bool chinese) {
    for (QWidget* control : page.findChildren<QWidget*>()) {
        // The parts inside an IpAddressEdit are excluded, so only the edit as a whole must carry a
        // tip.
        const bool setting =
            qobject_cast<QComboBox*>(control) || qobject_cast<QCheckBox*>(control) ||
            qobject_cast<QRadioButton*>(control) || qobject_cast<IpAddressEdit*>(control) ||
            (qobject_cast<QLineEdit*>(control) && !qobject_cast<IpAddressEdit*>(control->parent()));
        // Unnamed controls are skipped.
        if (!setting || control->objectName().isEmpty()) continue;
        const QString tip = control->toolTip();
        EXPECT_FALSE(tip.isEmpty()) << page.objectName().toStdString() << ": "
                                    << control->objectName().toStdString();
        // Chinese is required only of a tip that exists, so a missing tip is reported once.
        if (chinese && !tip.isEmpty()) {
            EXPECT_TRUE(hasChinese(tip)) << tip.toStdString();
        }
    }
}

// Every control of the window, buttons and lists too, except the one that
// only closes it.
void expectEveryControlHinted(QWidget& window, bool chinese) {
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // Unlike expectHints, buttons and item views count as controls too. The line edit inside a
        // combo box is left to the combo.
        const bool isControl =
            qobject_cast<QAbstractButton*>(control) || qobject_cast<QAbstractItemView*>(control) ||
            qobject_cast<QComboBox*>(control) || qobject_cast<IpAddressEdit*>(control) ||
            (qobject_cast<QLineEdit*>(control) && !qobject_cast<IpAddressEdit*>(control->parent()) &&
             !qobject_cast<QComboBox*>(control->parent()));
        // Qt's own parts (a tab row's scroll arrows, a list's header) are not ours to explain.
        const bool ours = !control->objectName().isEmpty() && !control->objectName().startsWith("qt_") &&
                          !qobject_cast<QTabBar*>(control->parentWidget());
        // okButton is the one control allowed to go without a tip.
        if (!isControl || !ours || control->objectName() == "okButton") continue;
        const QString tip = control->toolTip();
        EXPECT_FALSE(tip.isEmpty()) << window.objectName().toStdString() << ": "
                                    << control->objectName().toStdString();
        if (chinese && !tip.isEmpty()) {
            EXPECT_TRUE(hasChinese(tip)) << tip.toStdString();
        }
    }
}

// Every column header of every list speaks the window's language.
void expectListHeadersTranslated(QWidget& window, bool chinese) {
    // headers counts every column checked. Its increment sits in the inner loop's step so that
    // each column is counted.
    int headers = 0;
    for (auto* list : window.findChildren<QTreeWidget*>()) {
        for (int column = 0; column < list->columnCount(); ++column, ++headers) {
            const QString header = list->headerItem()->text(column);
            EXPECT_FALSE(header.isEmpty()) << list->objectName().toStdString() << " " << column;
            EXPECT_EQ(hasChinese(header), chinese)
                << list->objectName().toStdString() << ": " << header.toStdString();
        }
    }
    // A window without any tree widget would pass the checks trivially, so at least one header
    // column is required.
    EXPECT_GT(headers, 0) << window.objectName().toStdString();
}

void expectKeyboardAndHints(bool chinese) {
    Scopes scopes;
    // Every later lookup of the search page depends on the dialog having hosted it.
    ASSERT_NE(scopes.dialog.findChild<QWidget*>("CUDPSearchTabDlg"), nullptr);
    for (const auto& parts : scopes.all()) {
        // SCOPED_TRACE adds the scope's name to any failure raised inside expectUniqueMnemonics.
        SCOPED_TRACE(parts.front()->objectName().toStdString());
        expectUniqueMnemonics(parts);
    }
    // The profile buttons keep the letters of their words in any language.
    EXPECT_EQ(mnemonicOf(scopes.dialog.findChild<QPushButton*>("loadProfileButton")->text()), u'L');
    EXPECT_EQ(mnemonicOf(scopes.dialog.findChild<QPushButton*>("saveProfileButton")->text()), u'S');
    for (QWidget* page : scopes.pages()) expectHints(*page, chinese);
    for (QWidget* window : scopes.hinted()) expectEveryControlHinted(*window, chinese);
    expectListHeadersTranslated(scopes.download, chinese);
    expectListHeadersTranslated(*scopes.dialog.findChild<QWidget*>("CUDPSearchTabDlg"), chinese);
}

TEST_F(ChineseCatalog, EveryPageHasUniqueMnemonicsTranslatedHintsAndListHeaders) {
    expectKeyboardAndHints(true);
}

// A page's several "Set" buttons have no Latin letter of their own in
// Chinese: their marks count them, Set(1), Set(2), ..., not arbitrary letters.
TEST_F(ChineseCatalog, SeveralSetButtonsOnAPageAreNumbered) {
    Scopes scopes;
    int pagesWithSeveral = 0;
    for (QWidget* page : scopes.pages()) {
        QString marks;
        for (auto* button : page->findChildren<QPushButton*>())
            if (QString(button->text()).remove(QRegularExpression("\\(&.\\)")) == uiText("PO_GSTR_SET"))
                marks += mnemonicOf(button->text());
        // A page with no Set button, or with just one, has nothing to number.
        if (marks.size() < 2) continue;
        ++pagesWithSeveral;
        // The marks must count up from 1 in the order findChildren returns the buttons. For
        // example, three Set buttons must give "123".
        EXPECT_EQ(marks, QString("123456789").left(marks.size())) << page->objectName().toStdString();
    }
    // At least three pages must have several Set buttons, so the numbering is checked on more than
    // one page.
    EXPECT_GE(pagesWithSeveral, 3);
}

TEST_F(EnglishCatalog, EveryPageHasUniqueMnemonicsHintsAndListHeaders) {
    expectKeyboardAndHints(false);
}

// Alt+letter of every field label in `shown` (the window or its page on
// show) focuses the label's field. Returns how many were pressed.
int expectLabelLettersFocus(QWidget& window, QWidget& shown) {
    // Labels whose buddy is missing or disabled are skipped, since Alt cannot move focus to them.
    int tried = 0;
    for (QLabel* label : shown.findChildren<QLabel*>()) {
        if (!label->buddy() || !label->buddy()->isEnabled()) continue;
        const QChar letter = mnemonicOf(label->text());
        // The mark's code point is used directly as the key. This matches Qt::Key for digits and
        // uppercase letters, where Qt::Key_A equals 'A'.
        QTest::keyClick(&window, static_cast<Qt::Key>(letter.unicode()), Qt::AltModifier);
        QWidget* focused = QApplication::focusWidget();
        // Focus may land on a child of the buddy, for example one part of a compound editor.
        EXPECT_TRUE(focused == label->buddy() || label->buddy()->isAncestorOf(focused))
            << window.objectName().toStdString() << ": " << label->text().toStdString() << " -> "
            << (focused ? focused->objectName().toStdString() : "");
        ++tried;
    }
    return tried;
}

// The letters work: Alt+letter of a label focuses its field, on the page
// shown of each window with pages, and in the dialogs without.
TEST_F(EnglishCatalog, AltAndALabelsLetterFocusesItsField) {
    Scopes scopes;
    // A shortcut reaches only the active window, so each window is shown and activated. The test
    // stops if the window never becomes active.
    const auto activate = [](QWidget& window) {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    };
    int tried = 0;
    for (QWidget* window : std::initializer_list<QWidget*>{&scopes.dialog, &scopes.download}) {
        ASSERT_TRUE(activate(*window)) << window->objectName().toStdString();
        auto* tabs = window->findChild<QTabWidget*>("tabs");
        // Each tab is made current so that its labels are visible and their shortcuts live. Every
        // page's labels then count toward tried.
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            tried += expectLabelLettersFocus(*window, *tabs->widget(i));
        }
        // The window is hidden before the next one is activated.
        window->hide();
    }
    ASSERT_TRUE(activate(scopes.parameters));
    tried += expectLabelLettersFocus(scopes.parameters, scopes.parameters);
    // Over 35 presses in total keeps the test from passing when few labels were found.
    EXPECT_GT(tried, 35);
}

// Qt's texts are English already: English users load no file for them.
TEST_F(EnglishCatalog, QtsOwnTextsNeedNoTranslationInEnglish) {
    // US English, UK English and the C locale all yield a null result, so no Qt translation is
    // loaded for them.
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale::c()}) {
        EXPECT_EQ(installQtTranslation(locale), nullptr) << locale.name().toStdString();
    }
    QMessageBox box(QMessageBox::NoIcon, {}, "?", QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "Cancel");
}

TEST_F(EnglishCatalog, TheWindowsShowTheMendedEnglish) {
    test::RecordingChannels channels;
    test::RecordingNotifier notifier;
    PrinterSettingsDialog dialog({ConnectionKind::Network, "Ethernet"}, channels, notifier);
    auto* tabs = dialog.findChild<QTabWidget*>("tabs");
    ASSERT_NE(tabs, nullptr);
    QStringList titles;
    // The marks are removed so that titles compare as plain words.
    for (int i = 0; i < tabs->count(); ++i) titles << tabs->tabText(i).remove('&');
    EXPECT_TRUE(titles.contains("Heat Time")) << titles.join(",").toStdString();
    EXPECT_TRUE(titles.contains("Wi-Fi"));
    // Only the correctly spelled tab title may appear.
    EXPECT_FALSE(titles.contains("Heart Time"));

    test::PageHarness<Big5Page> big5;
    EXPECT_EQ(labelText(big5, "emulationLabel").remove('&'), "Emulation Mode:");

    test::PageHarness<HeatTimePage> heatTime;
    // 299 is one below the minimum the English message states. Pressing Set must raise exactly one
    // notice, identified by its catalog id.
    heatTime.type("heatTimeEdit", "299");
    heatTime.press("setButton");
    ASSERT_EQ(heatTime.notices().size(), 1U);
    EXPECT_EQ(heatTime.notices()[0].message, "PO_GSTR_HOTTIME_NUMBER_ERR");
    EXPECT_EQ(uiText("PO_GSTR_HOTTIME_NUMBER_ERR"), "The value must be at least 300");
}

}  // namespace
}  // namespace kq
