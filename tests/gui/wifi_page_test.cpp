/*
 * Tests WifiPage through PageHarness, starting with its initial state: no security radio checked,
 * masked keys and every control enabled. Parameterised cases then fill the form, press setButton
 * and compare the sent bytes with buildWifi applied to an expected WifiInput. Refusal cases check
 * which message wins when several fields are wrong, and that nothing typed is lost. A last test
 * under the C locale refuses text the printer cannot encode.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <functional>

#include "page_harness.h"
#include "qt_environment.h"
#include "settings/model/wifi_commands.h"
#include "settings/views/wifi_page.h"

namespace kq {
namespace {

using Harness = test::PageHarness<WifiPage>;

TEST(WifiPage, OpensWithNoSecuritySelectedMaskedKeysAndEverythingUsable) {
    Harness h;
    for (const char* radio : {"openRadio", "wpaRadio", "wepRadio"})
        EXPECT_FALSE(h.find<QAbstractButton>(radio).isChecked()) << radio;
    EXPECT_EQ(h.find<QLineEdit>("pskKeyEdit").echoMode(), QLineEdit::Password);
    EXPECT_EQ(h.find<QLineEdit>("wepKeyEdit").echoMode(), QLineEdit::Password);
    EXPECT_EQ(h.find<QLineEdit>("ssidEdit").echoMode(), QLineEdit::Normal);
    EXPECT_EQ(h.text("ssidEdit"), "");
    EXPECT_EQ(h.find<QAbstractButton>("openRadio").text(), "OPEN(No Keys)");
    EXPECT_EQ(h.entries("modeCombo"), (QStringList{"*STA", "AP"}));
    EXPECT_EQ(h.entries("wpaTypeCombo"), (QStringList{"*WPA-PSK", "WPA2-PSK"}));
    EXPECT_EQ(h.entries("wpaEncryptionCombo"), (QStringList{"*AES", "TPIK"}));
    EXPECT_EQ(h.entries("wepTypeCombo"), (QStringList{"*OPEN", "SHARE"}));

    // Choosing a security kind enables or disables nothing, and the three
    // radio buttons exclude each other although they sit in three frames.
    h.press("wpaRadio");
    // Pressing WEP after WPA must uncheck WPA, even though the radios are not grouped by a shared
    // frame.
    h.press("wepRadio");
    EXPECT_FALSE(h.find<QAbstractButton>("wpaRadio").isChecked());
    // No security choice disables any form, so keys can be typed into the form that will not be
    // read.
    for (const char* control :
         {"wpaTypeCombo", "wpaEncryptionCombo", "pskKeyEdit", "wepTypeCombo", "wepKeyEdit"})
        EXPECT_TRUE(h.find(control).isEnabled()) << control;
}

// Every case types the SSID "abc" first.
struct WifiCase {
    const char* name;
    std::function<void(Harness&)> input;
    WifiInput expected;
    // Lets googletest print the case by its name in failure messages instead of dumping its bytes.
    friend void PrintTo(const WifiCase& c, std::ostream* os) { *os << c.name; }
};

// Starts from a default WifiInput with the SSID every case types, then applies the case's changes.
// Fields a case leaves alone keep their defaults, so the page's initial combo choices must equal
// WifiInput's defaults.
template <class Edit>
WifiInput abcWith(Edit edit) {
    WifiInput in;
    in.ssid = "abc";
    edit(in);
    return in;
}

class WifiPageSends : public ::testing::TestWithParam<WifiCase> {};

TEST_P(WifiPageSends, ReadsTheSelectedSecurityForm) {
    Harness h;
    h.type("ssidEdit", "abc");
    GetParam().input(h);
    h.press("setButton");
    h.expectSentOnce(buildWifi(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WifiPageSends,
    ::testing::Values(WifiCase{"OpenStation", [](Harness& h) { h.press("openRadio"); },
                               abcWith([](WifiInput& in) { in.security = WifiSecurity::Open; })},
                      WifiCase{"Wpa2AesAccessPoint",
                               [](Harness& h) {
                                   h.press("wpaRadio");
                                   h.choose("wpaTypeCombo", "WPA2-PSK");
                                   h.choose("modeCombo", "AP");
                                   h.type("pskKeyEdit", "secret12");
                                   // A WEP key typed while WPA is chosen must not reach the
                                   // command, which is why the expected input has no wepKey.
                                   h.type("wepKeyEdit", "ignored");
                               },
                               abcWith([](WifiInput& in) {
                                   in.mode = WifiMode::Ap;
                                   in.security = WifiSecurity::Wpa;
                                   in.wpaType = WpaType::Wpa2Psk;
                                   in.pskKey = "secret12";
                               })},
                      WifiCase{"WpaTkip",
                               [](Harness& h) {
                                   h.press("wpaRadio");
                                   // The entry's text is "TPIK" and it maps to WpaCipher::Tkip, so
                                   // the case chooses it by that text.
                                   h.choose("wpaEncryptionCombo", "TPIK");
                                   h.type("pskKeyEdit", "k");
                               },
                               abcWith([](WifiInput& in) {
                                   in.security = WifiSecurity::Wpa;
                                   in.wpaCipher = WpaCipher::Tkip;
                                   in.pskKey = "k";
                               })},
                      WifiCase{"WepShare",
                               [](Harness& h) {
                                   h.press("wepRadio");
                                   h.choose("wepTypeCombo", "SHARE");
                                   h.type("wepKeyEdit", "12345");
                               },
                               abcWith([](WifiInput& in) {
                                   in.security = WifiSecurity::Wep;
                                   in.wepType = WepType::Share;
                                   in.wepKey = "12345";
                               })},
                      WifiCase{"NoRadioReadsTheWepForm", [](Harness& h) { h.type("wepKeyEdit", "12345"); },
                               abcWith([](WifiInput& in) { in.wepKey = "12345"; })}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(WifiPage, AnOpenNetworkWithSsidAbcIsTenBytes) {
    Harness h;
    h.type("ssidEdit", "abc");
    h.press("openRadio");
    h.press("setButton");
    // Unlike the cases above, this pins literal bytes, so a change inside buildWifi itself would
    // fail here.
    h.expectSentOnce("1F 77 03 61 62 63 00 00 00 00");
}

struct RefusalCase {
    const char* name;
    std::function<void(Harness&)> input;
    MessageId expected;
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class WifiPageRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(WifiPageRefuses, ShowsTheMessageSendsNothingAndKeepsTheFields) {
    Harness h;
    GetParam().input(h);
    // The fields are read before the press so that the check afterwards proves a refusal keeps
    // them as they were.
    const QString ssid = h.text("ssidEdit");
    const QString psk = h.text("pskKeyEdit");
    const QString wep = h.text("wepKeyEdit");
    h.press("setButton");
    h.expectRefused(GetParam().expected);
    EXPECT_EQ(h.text("ssidEdit"), ssid);
    EXPECT_EQ(h.text("pskKeyEdit"), psk);
    EXPECT_EQ(h.text("wepKeyEdit"), wep);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WifiPageRefuses,
    ::testing::Values(RefusalCase{"NothingTyped", [](Harness&) {}, "PO_GSTR_WIFI_SSID_EMPTY_ERR"},
                      RefusalCase{"EmptySsidIsCheckedFirst",
                                  [](Harness& h) {
                                      h.press("wpaRadio");
                                      // An empty PSK with WPA chosen is also wrong, yet the empty
                                      // SSID is the message shown, so the SSID is checked before
                                      // the keys.
                                      h.type("pskKeyEdit", "");
                                  },
                                  "PO_GSTR_WIFI_SSID_EMPTY_ERR"},
                      RefusalCase{"SsidOver255Bytes",
                                  [](Harness& h) { h.type("ssidEdit", QString(256, 'x')); },
                                  "PO_GSTR_WIFI_SSID_TOO_LONG"},
                      RefusalCase{"WpaWithoutKey",
                                  [](Harness& h) {
                                      h.type("ssidEdit", "abc");
                                      h.press("wpaRadio");
                                      // The WEP key is ignored under WPA, so its text does not
                                      // satisfy the missing PSK.
                                      h.type("wepKeyEdit", "notread");
                                  },
                                  "PO_GSTR_WIFI_PSKKEY_ERR"},
                      RefusalCase{"WepWithoutKey",
                                  [](Harness& h) {
                                      h.type("ssidEdit", "abc");
                                      h.press("wepRadio");
                                      h.type("pskKeyEdit", "notread");
                                  },
                                  "PO_GSTR_WIFI_WEP_KEY_ERR"},
                      RefusalCase{"NoRadioWithoutWepKey", [](Harness& h) { h.type("ssidEdit", "abc"); },
                                  "PO_GSTR_WIFI_WEP_KEY_ERR"},
                      RefusalCase{"KeyOver255Bytes",
                                  [](Harness& h) {
                                      h.type("ssidEdit", "abc");
                                      h.press("wpaRadio");
                                      // 256 bytes, one over the limit, with the SSID and security
                                      // otherwise valid.
                                      h.type("pskKeyEdit", QString(256, 'k'));
                                  },
                                  "PO_GSTR_WIFI_KEY_TOO_LONG"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(WifiPage, TextsThePrinterCannotHoldAreRefused) {
    // Under the C locale é has no encoding, whichever field it is typed into.
    const test::ScopedCharacterLocale ascii("C");
    ASSERT_TRUE(ascii.ok());
    for (const char* field : {"ssidEdit", "wepKeyEdit"}) {
        SCOPED_TRACE(field);
        Harness h;
        h.type("ssidEdit", "abc");
        // Both fields first get valid text, so in each round the é field is the only cause of
        // refusal.
        h.type("wepKeyEdit", "key");
        h.type(field, QString::fromUtf8("caf\u00e9"));
        h.press("setButton");
        h.expectRefused("PO_GSTR_TEXT_NOT_ENCODABLE");
    }
}

}  // namespace
}  // namespace kq
