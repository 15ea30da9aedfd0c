// Save profile and Load profile in the Set Printer dialog: what a saved
// profile makes kqtool send, which pages it holds, that a failed save keeps
// the file that was there, and what loading changes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <fstream>

#include "connection/model/hex_text.h"
#include "printer_settings_fixture.h"
#include "profiles/model/profile_writer.h"
#include "shell/page_profile.h"
#include "shell/profile_buttons.h"
#include "support/kqtool_run.h"
#include "support/temp_dir.h"
#include "widgets/ip_address_edit.h"

namespace kq {
namespace {

using test::RecordedNotice;

// Each page's Set buttons in the order the page's commands are saved.
const std::pair<const char*, const char*> kSetButtons[] = {
    {"CBaseTabDlg", "setButton"},
    {"CNetTabDlg", "addressSetButton"},
    {"CNetTabDlg", "dhcpSetButton"},
    {"CNetTabDlg", "duplexSetButton"},
    {"CWifiTabDlg", "setButton"},
    {"CBlackMarkTabDlg", "lengthSetButton"},
    {"CBlackMarkTabDlg", "widthSetButton"},
    {"CBlackMarkTabDlg", "printAfterSetButton"},
    {"CBlackMarkTabDlg", "cutAfterSetButton"},
    {"CKbtTabDlg", "parametersSetButton"},
    {"CKbtTabDlg", "nameSetButton"},
    {"CHotTimeDlg", "setButton"},
    {"C2DBARDlg", "setButton"},
    {"CSerialDlg", "setButton"},
    {"CBig5TabDlg", "emulationSetButton"},
    {"CBig5TabDlg", "languageSetButton"},
    {"CBig5TabDlg", "speedSetButton"},
    {"CBig5TabDlg", "barcodeWideSetButton"},
    {"CBig5TabDlg", "paperWidthSetButton"},
    {"CBig5TabDlg", "autoReprintSetButton"},
    {"COtherDlg", "setButton"},
};

// Puts ProfileButtons on the fixture's dialog with injected file choosers. The save chooser
// answers saveChoice_ (no file until a test sets it) and the load chooser answers file_. Controls
// are found by page name through dialog_->pages() rather than on the current tab, because names
// repeat across pages, such as baudRateCombo on CBaseTabDlg and CKbtTabDlg or setButton on several
// pages.
class ProfileButtonsTest : public test::PrinterSettingsFixture {
protected:
    void SetUp() override {
        // The dialog has to exist before ProfileButtons is attached to it.
        PrinterSettingsFixture::SetUp();
        // Owned by the dialog, as in the program.
        buttons_ = new ProfileButtons(*dialog_, notifier_,
                                      {.chooseSave = [this](QWidget*) { return saveChoice_; },
                                       .chooseLoad = [this](QWidget*) -> std::optional<QString> {
                                           return QString::fromStdString(file_);
                                       }});
    }

    // Searches every page, hidden ones included, and throws with the name when none matches.
    QWidget& page(const char* name) {
        for (QWidget* page : dialog_->pages())
            if (page->objectName() == name) return *page;
        throw std::runtime_error(std::string{"no page "} + name);
    }
    template <class Widget>
    Widget& on(const char* pageName, const char* name) {
        auto* widget = page(pageName).findChild<Widget*>(name);
        if (!widget) throw std::runtime_error(std::string{"no control "} + name);
        return *widget;
    }
    void pick(const char* pageName, const char* combo, int index) {
        on<QComboBox>(pageName, combo).setCurrentIndex(index);
    }
    void type(const char* pageName, const char* edit, const char* text) {
        on<QLineEdit>(pageName, edit).setText(text);
    }
    // Waits until the sender is idle after each click, since a press made while a send runs would
    // be dropped.
    void pressOn(const char* pageName, const char* button) {
        on<QAbstractButton>(pageName, button).click();
        ASSERT_TRUE(test::waitUntil([this] { return !dialog_->sender().busy(); }));
    }
    QStringList tabTitles() {
        auto& tabs = find<QTabWidget>("tabs");
        QStringList titles;
        for (int i = 0; i < tabs.count(); ++i) titles << tabs.tabText(i);
        return titles;
    }
    std::string file(const char* name) const { return (dir_ / name).string(); }

    test::TempDir dir_;
    ProfileButtons* buttons_ = nullptr;
    // Empty until a test sets it, so the save button's chooser returns no file.
    std::optional<ProfileFileChoice> saveChoice_;
    std::string file_;
};

// Every page away from its defaults, saved, applied with kqtool: the same
// bytes as pressing each page's Set buttons, in the same order.
TEST_F(ProfileButtonsTest, ASavedProfileMakesKqtoolSendWhatThePagesSend) {
    // Each pick or type moves a control away from its opening value. The numbers are positions in
    // the lists.
    pick("CBaseTabDlg", "baudRateCombo", 1);
    pick("CBaseTabDlg", "parityCombo", 2);
    pick("CBaseTabDlg", "characterCombo", 1);
    pick("CBaseTabDlg", "densityCombo", 1);
    pick("CBaseTabDlg", "charsPerLineCombo", 1);
    pick("CBaseTabDlg", "codePageCombo", 7);
    on<QCheckBox>("CBaseTabDlg", "buzzerCheck").setChecked(false);
    on<QCheckBox>("CBaseTabDlg", "buzzerAfterPrintCheck").setChecked(true);
    on<IpAddressEdit>("CNetTabDlg", "ipAddressEdit").setAddress(QStringLiteral("10.1.2.3"));
    on<IpAddressEdit>("CNetTabDlg", "gatewayEdit").setAddress(QStringLiteral("10.1.2.254"));
    pick("CNetTabDlg", "dhcpCombo", 1);
    pick("CNetTabDlg", "duplexCombo", 4);
    type("CWifiTabDlg", "ssidEdit", "Shop north");
    pick("CWifiTabDlg", "modeCombo", 1);
    on<QRadioButton>("CWifiTabDlg", "wpaRadio").setChecked(true);
    pick("CWifiTabDlg", "wpaTypeCombo", 1);
    pick("CWifiTabDlg", "wpaEncryptionCombo", 1);
    type("CWifiTabDlg", "pskKeyEdit", "s3cret-key");
    type("CBlackMarkTabDlg", "lengthEdit", "250");
    type("CBlackMarkTabDlg", "cutAfterEdit", "4");
    pick("CKbtTabDlg", "baudRateCombo", 2);
    pick("CKbtTabDlg", "codePageCombo", 5);
    pick("CKbtTabDlg", "fontCombo", 3);
    pick("CKbtTabDlg", "lineEndCombo", 0);
    type("CKbtTabDlg", "idleTimeEdit", "5");
    type("CKbtTabDlg", "pageLengthEdit", "150");
    type("CKbtTabDlg", "deviceNameEdit", "Till 1");
    type("CKbtTabDlg", "pinEdit", "1234");
    type("CHotTimeDlg", "heatTimeEdit", "450");
    pick("C2DBARDlg", "typeCombo", 1);
    pick("CSerialDlg", "dataBitsCombo", 0);
    pick("CSerialDlg", "handshakeCombo", 2);
    pick("CBig5TabDlg", "emulationCombo", 1);
    pick("CBig5TabDlg", "speedCombo", 3);
    pick("CBig5TabDlg", "autoReprintCombo", 1);
    type("COtherDlg", "sequenceNumberEdit", "042A");

    // With true, the whole dialog is saved. The later test shows that with false only changed
    // pages count.
    ASSERT_TRUE(buttons_->save(QString::fromStdString(file("all.yaml")), true))
        << ::testing::PrintToString(notifier_.notices());
    // kqtool runs with --hex, and its output is compared with one hexText line per sent command,
    // so it has to print each command the same way.
    const auto applied = test::runKqtool({"--hex", "apply", file("all.yaml")});
    ASSERT_EQ(applied.status, 0) << applied.err << test::readFile(file("all.yaml"));

    // The Set buttons are pressed only after the profile was saved and applied, so the channel
    // holds exactly the pages' own sends, in kSetButtons order.
    for (const auto& [pageName, button] : kSetButtons) pressOn(pageName, button);
    std::string pressed;
    for (const auto& bytes : channels_.sentBytes()) pressed += hexText(bytes) + "\n";
    EXPECT_EQ(applied.out, pressed) << test::readFile(file("all.yaml"));
    // Every Set was accepted: no refusal among the notices.
    for (const auto& notice : notifier_.notices())
        EXPECT_EQ(notice.kind, NoticeKind::Success) << notice.message;
    // The MAC address is one printer's own: never in a profile.
    EXPECT_EQ(test::readFile(file("all.yaml")).find("mac"), std::string::npos);
}

// Every entry of every list, each saved and applied: kqtool's word for each
// entry sends what the page sends for it.
TEST_F(ProfileButtonsTest, EveryListEntrySavesAsTheWordKqtoolSendsAlike) {
    // Texts the pages need before their commands are saved or sent.
    type("CWifiTabDlg", "ssidEdit", "Shop");
    type("CWifiTabDlg", "wepKeyEdit", "abcde");
    // click() rather than setChecked(), because only click() emits the radio's clicked signal.
    on<QRadioButton>("CNetTabDlg", "dhcpRadio").click();
    Profile profile;
    // For every enabled list on every page, each entry in turn is chosen. The page's steps from
    // pageSteps are appended to one profile, and then that page's Set buttons are pressed, so the
    // profile steps and the sends stay in the same order. The opening entry is put back so that
    // later lists start from the page as it was.
    for (QWidget* page : dialog_->pages()) {
        const std::string pageName = page->objectName().toStdString();
        for (QComboBox* list : page->findChildren<QComboBox*>()) {
            if (!list->isEnabled()) continue;
            const int opening = list->currentIndex();
            for (int entry = 0; entry < list->count(); ++entry) {
                list->setCurrentIndex(entry);
                for (auto& step : pageSteps(*page)) profile.steps.push_back(std::move(step));
                for (const auto& [buttonPage, button] : kSetButtons)
                    if (pageName == buttonPage) pressOn(buttonPage, button);
            }
            list->setCurrentIndex(opening);
        }
    }
    // The profile is written with profileText directly, without going through the save button.
    std::ofstream(file("lists.yaml")) << profileText(profile);
    const auto applied = test::runKqtool({"--hex", "apply", file("lists.yaml")});
    ASSERT_EQ(applied.status, 0) << applied.err;
    std::string pressed;
    for (const auto& bytes : channels_.sentBytes()) pressed += hexText(bytes) + "\n";
    EXPECT_EQ(applied.out, pressed);
    // Without a lower bound, a loop that found no lists would pass the comparison with both sides
    // empty.
    EXPECT_GT(channels_.sentBytes().size(), 100u);
}

TEST_F(ProfileButtonsTest, ChangedPagesHoldOnlyWhatTheOperatorChangedAndTheButtonAsksWhere) {
    // Nothing has changed yet, so a changed-only save fails with one error notice and creates no
    // file.
    EXPECT_FALSE(buttons_->save(QString::fromStdString(file("none.yaml")), false));
    EXPECT_EQ(notifier_.notices(),
              (std::vector<RecordedNotice>{{NoticeKind::Error, "PO_GSTR_PROFILE_NOTHING_CHANGED", ""}}));
    EXPECT_FALSE(std::filesystem::exists(file("none.yaml")));

    type("CHotTimeDlg", "heatTimeEdit", "500");
    // Clicking the save button goes through the chooser, which now answers this file.
    saveChoice_ = ProfileFileChoice{QString::fromStdString(file("changed.yaml")), false};
    find<QAbstractButton>("saveProfileButton").click();
    // The file holds a header comment and only the changed heat-time value, quoted as text.
    EXPECT_EQ(
        test::readFile(file("changed.yaml")),
        "# A printer profile: kqtool apply FILE --to TARGET sends it.\nsettings:\n  - heat-time: \"500\"\n");
    // Typing the opening value back is no change.
    type("CHotTimeDlg", "heatTimeEdit", "300");
    // 300 is the page's opening value, the same one the faulty-profile test expects to remain.
    EXPECT_FALSE(buttons_->save(QString::fromStdString(file("back.yaml")), false));
}

// A save that cannot finish (the file size limit stands for a full disk)
// leaves the good file as it was, and no half-written file beside it.
TEST_F(ProfileButtonsTest, AFailedSaveLeavesTheGoodFile) {
    // A small changed-only save gives the good file that must survive.
    const auto path = file("shop.yaml");
    type("CHotTimeDlg", "heatTimeEdit", "500");
    ASSERT_TRUE(buttons_->save(QString::fromStdString(path), false));
    const std::string good = test::readFile(path);

    // The file size limit drops to 64 bytes, below the size of a whole-dialog save. SIGXFSZ is
    // ignored so that a write past the limit fails with an error instead of the signal's default
    // action ending the process.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = buttons_->save(QString::fromStdString(path), true);
    // Limit and handler are restored right after the save and before any assertion, so a failing
    // check cannot leave them in place.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    ASSERT_FALSE(notifier_.notices().empty());
    EXPECT_EQ(notifier_.notices().back().message, "PO_GSTR_PROFILE_SAVE_FAIL");
    EXPECT_EQ(test::readFile(path), good);
    // Exactly one entry, shop.yaml, means no temporary or partial file was left in the directory.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_.path())) ++files;
    EXPECT_EQ(files, 1u);
}

// Before loading, heat time is set to 700 and density to entry 1. The profile names base,
// blackmark, wifi, dhcp and self-test. Only base, wifi and the DHCP setting fill pages. The other
// two entries are reported with their file line numbers: the printers line is 1, blackmark is 4
// and self-test is 7.
TEST_F(ProfileButtonsTest, LoadingFillsThePagesFromTheirDefaultsAndMarksThemChanged) {
    type("CHotTimeDlg", "heatTimeEdit", "700");
    pick("CBaseTabDlg", "densityCombo", 1);
    std::ofstream(file("cafe.yaml")) << "printers: [tcp://192.0.2.7]\n"
                                        "settings:\n"
                                        "  - base: {baud: 115200, no-cutter: True}\n"
                                        "  - blackmark: enable\n"
                                        "  - wifi: {ssid: Cafe, wpa: WPA2, key: abcdefgh}\n"
                                        "  - dhcp: Enable\n"
                                        "  - self-test\n";
    // The load button's chooser returns this path.
    file_ = file("cafe.yaml");
    // Words in any case, as kqtool takes them.
    find<QAbstractButton>("loadProfileButton").click();

    EXPECT_EQ(on<QComboBox>("CBaseTabDlg", "baudRateCombo").currentText(), "115200");
    EXPECT_FALSE(on<QCheckBox>("CBaseTabDlg", "cutterCheck").isChecked());
    // The rest of the command is kqtool's default, not what was typed before.
    EXPECT_EQ(on<QComboBox>("CBaseTabDlg", "densityCombo").currentIndex(), 0);
    EXPECT_TRUE(on<QRadioButton>("CWifiTabDlg", "wpaRadio").isChecked());
    // The Ethernet page follows its DHCP mode, as when the operator clicks it.
    EXPECT_TRUE(on<QRadioButton>("CNetTabDlg", "dhcpRadio").isChecked());
    // DHCP on enables the combo at entry 1 and disables the address Set button, the same state a
    // click on the radio produces.
    EXPECT_TRUE(on<QComboBox>("CNetTabDlg", "dhcpCombo").isEnabled());
    EXPECT_EQ(on<QComboBox>("CNetTabDlg", "dhcpCombo").currentIndex(), 1);
    EXPECT_FALSE(on<QAbstractButton>("CNetTabDlg", "addressSetButton").isEnabled());
    EXPECT_EQ(on<QComboBox>("CWifiTabDlg", "wpaTypeCombo").currentIndex(), 1);
    EXPECT_EQ(on<QLineEdit>("CWifiTabDlg", "pskKeyEdit").text(), "abcdefgh");
    // Pages the profile does not name keep what was typed.
    EXPECT_EQ(on<QLineEdit>("CHotTimeDlg", "heatTimeEdit").text(), "700");
    // Filled pages get " *" after their title. BlackMark (3) and the heat page (5) stay unmarked.
    const QStringList titles = tabTitles();
    EXPECT_EQ(titles[0], "Base *");
    EXPECT_EQ(titles[1], "Ethernet *");
    EXPECT_EQ(titles[2], "Wifi *");
    EXPECT_EQ(titles[3], "BlackMark");
    EXPECT_EQ(titles[5], "Heart Time");
    EXPECT_EQ(notifier_.notices(),
              (std::vector<RecordedNotice>{{NoticeKind::Error, "PO_GSTR_PROFILE_NOT_ON_PAGES",
                                            "blackmark (line 4), self-test (line 7)"}}));
    // Loading fills pages only and sends nothing.
    EXPECT_TRUE(channels_.writes().empty());
}

TEST_F(ProfileButtonsTest, AFaultyProfileChangesNoPageAndSaysWhere) {
    std::ofstream(file("bad.yaml")) << "settings:\n"
                                       "  - heat-time: 450\n"
                                       "  - base: {baud: 9601}\n";
    EXPECT_FALSE(buttons_->load(QString::fromStdString(file("bad.yaml"))));
    ASSERT_EQ(notifier_.notices().size(), 1u);
    EXPECT_EQ(notifier_.notices()[0].message, "PO_GSTR_PROFILE_LOAD_FAIL");
    EXPECT_EQ(notifier_.notices()[0].detail,
              file("bad.yaml") + ":3:18: 9601 is not one of 4800|9600|19200|38400|57600|115200");
    EXPECT_EQ(on<QLineEdit>("CHotTimeDlg", "heatTimeEdit").text(), "300");
    EXPECT_EQ(tabTitles()[5], "Heart Time");
}

}  // namespace
}  // namespace kq
