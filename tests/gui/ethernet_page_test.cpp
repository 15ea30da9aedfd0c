/*
 * Tests the Ethernet settings page through a fresh page harness per test. It covers the opening
 * state, how the fixed-address and DHCP radio buttons enable their two groups of controls, and the
 * exact command each Set button writes. It also checks that an address whose first part is zero is
 * refused with the fields kept, and how the four-part address editor behaves under typing,
 * backspace and paste. The parameterised suite pairs an input step with a button and the single
 * hex command that press must write.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <functional>

#include "page_harness.h"
#include "qt_environment.h"
#include "settings/model/ethernet_commands.h"
#include "settings/views/ethernet_page.h"
#include "typed_address.h"
#include "widgets/ip_address_edit.h"

namespace kq {
namespace {

using Harness = test::PageHarness<EthernetPage>;

// Sets a whole address editor from dotted text in one call, so the send cases do not depend on the
// editor's key handling; unlike test::typeAddress below, it takes the harness and a field name.
void typeAddress(Harness& h, const char* field, const QString& dotted) {
    h.find<IpAddressEdit>(field).setAddress(dotted);
}

TEST(EthernetPage, OpensWithFixedAddressModeAndTheDefaults) {
    Harness h;
    EXPECT_TRUE(h.find<QAbstractButton>("ipRadio").isChecked());
    EXPECT_FALSE(h.find<QAbstractButton>("dhcpRadio").isChecked());
    // The five fixed-address controls start enabled; streaming the name makes a failure say which
    // control was wrong.
    for (const char* enabled :
         {"ipAddressEdit", "subnetMaskEdit", "gatewayEdit", "portEdit", "addressSetButton"})
        EXPECT_TRUE(h.find(enabled).isEnabled()) << enabled;
    for (const char* disabled : {"dhcpCombo", "dhcpSetButton"})
        EXPECT_FALSE(h.find(disabled).isEnabled()) << disabled;
    // The port shows 9100 but is read only, so only the address fields of that group can be
    // edited.
    EXPECT_EQ(h.text("portEdit"), "9100");
    EXPECT_TRUE(h.find<QLineEdit>("portEdit").isReadOnly());
    EXPECT_EQ(h.find<QComboBox>("duplexCombo").currentText(), "100Mbps Full Duplex");
    EXPECT_EQ(h.find<QComboBox>("dhcpCombo").currentText(), "Disable");
    // entries lists every item, and the leading star marks the current one, matching the
    // currentText checks above.
    EXPECT_EQ(h.entries("duplexCombo"),
              (QStringList{"*100Mbps Full Duplex", "100Mbps Half Duplex", "10Mbps Full Duplex",
                           "10Mbps Half Duplex", "Auto Detect"}));
    EXPECT_EQ(h.entries("dhcpCombo"), (QStringList{"*Disable", "Enable"}));
    EXPECT_EQ(h.find<QLabel>("duplexLabel").text(), "Duplex Mode:");
    EXPECT_EQ(h.find<QLabel>("subnetMaskLabel").text(), "Sub Mask:");
}

TEST(EthernetPage, TheRadioButtonsSwitchWhichAddressCommandCanBeSent) {
    Harness h;
    h.press("dhcpRadio");
    // With DHCP chosen, every fixed-address control is disabled and only the DHCP list and its Set
    // button stay usable.
    for (const char* disabled :
         {"ipAddressEdit", "subnetMaskEdit", "gatewayEdit", "portEdit", "addressSetButton"})
        EXPECT_FALSE(h.find(disabled).isEnabled()) << disabled;
    EXPECT_TRUE(h.find("dhcpCombo").isEnabled());
    EXPECT_TRUE(h.find("dhcpSetButton").isEnabled());

    h.press("ipRadio");
    EXPECT_TRUE(h.find("addressSetButton").isEnabled());
    EXPECT_FALSE(h.find("dhcpCombo").isEnabled());
    EXPECT_FALSE(h.find("dhcpSetButton").isEnabled());
    // Switching modes writes nothing; only a Set button sends.
    EXPECT_TRUE(h.sent().empty());
}

// One send case: input runs on a fresh harness before button is pressed, and PrintTo prints only
// the name, so failures name the case rather than dumping the lambda.
struct SendCase {
    const char* name;
    std::function<void(Harness&)> input;
    const char* button;
    const char* expectedHex;
    friend void PrintTo(const SendCase& c, std::ostream* os) { *os << c.name; }
};

class EthernetPageSends : public ::testing::TestWithParam<SendCase> {};

// Expects exactly one write equal to the case's hex, plus exactly one notice, so an error reported
// alongside the send would fail.
TEST_P(EthernetPageSends, ReadsTheControlsIntoOneCommand) {
    Harness h;
    GetParam().input(h);
    h.press(GetParam().button);
    h.expectSentOnce(GetParam().expectedHex);
    EXPECT_EQ(h.notices().size(), 1U);  // "Set success" only
}

// The last argument names each generated test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, EthernetPageSends,
    ::testing::Values(
        SendCase{"AddressDefaults", [](Harness&) {}, "addressSetButton",
                 "1F 69 C0 A8 01 57 1F 25 00 FF FF FF 00 1F 25 01 C0 A8 01 01"},
        SendCase{"BlankPartsReadAsZero",
                 [](Harness& h) {
                     // "10..." leaves three parts blank and the gateway is emptied entirely,
                     // pinning how blank parts are read.
                     typeAddress(h, "ipAddressEdit", "10...");
                     typeAddress(h, "subnetMaskEdit", "0.0.0.0");
                     typeAddress(h, "gatewayEdit", "");
                 },
                 "addressSetButton", "1F 69 0A 00 00 00 1F 25 00 00 00 00 00 1F 25 01 00 00 00 00"},
        SendCase{"MacDefaults", [](Harness&) {}, "macSetButton", "1F 6D 00 00 00 00 00 00"},
        SendCase{"MacFieldsAreDecimal",
                 [](Harness& h) {
                     // Six fields, macEdit0 to macEdit5, get text that is out of range, negative,
                     // non-numeric or longer than three digits, to pin down how each field becomes
                     // one byte of the command.
                     const char* values[] = {"0", "17", "300", "-1", "AB", "1234"};
                     // type takes a const char*, and the temporary QByteArray lives until the end
                     // of the full expression, so constData stays valid for the call.
                     for (int i = 0; i < 6; ++i)
                         h.type(QStringLiteral("macEdit%1").arg(i).toLatin1().constData(), values[i]);
                 },
                 "macSetButton", "1F 6D 00 11 2C FF 00 7B"},
        SendCase{"DuplexDefault", [](Harness&) {}, "duplexSetButton", "1F 70 01 01 01"},
        SendCase{"DuplexAutoDetect", [](Harness& h) { h.choose("duplexCombo", "Auto Detect"); },
                 "duplexSetButton", "1F 70 00 00 00"},
        SendCase{"DuplexTenHalf", [](Harness& h) { h.choose("duplexCombo", "10Mbps Half Duplex"); },
                 "duplexSetButton", "1F 70 01 00 00"},
        SendCase{"DhcpDisableByDefault", [](Harness& h) { h.press("dhcpRadio"); }, "dhcpSetButton",
                 "1F 62 44 00"},
        SendCase{"DhcpEnable",
                 [](Harness& h) {
                     // The DHCP Set button is disabled in fixed-address mode, so the radio is
                     // pressed first, as in DhcpDisableByDefault.
                     h.press("dhcpRadio");
                     h.choose("dhcpCombo", "Enable");
                 },
                 "dhcpSetButton", "1F 62 44 01"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(EthernetPage, AnIpStartingWithZeroIsRefusedAndTheFieldsKept) {
    // Each text gets a new harness; SCOPED_TRACE labels a failure with the text tried.
    for (const QString ip : {"0.1.2.3", "", ".1.2.3"}) {
        SCOPED_TRACE(ip.toStdString());
        Harness h;
        typeAddress(h, "ipAddressEdit", ip);
        typeAddress(h, "gatewayEdit", "10.0.0.1");
        h.press("addressSetButton");
        h.expectRefused("PO_GSTR_INVALID_IP");
        EXPECT_EQ(h.find<IpAddressEdit>("gatewayEdit").address(), (Ipv4Octets{10, 0, 0, 1}));
        EXPECT_EQ(h.find<IpAddressEdit>("ipAddressEdit").part(1)->text(), ip.isEmpty() ? "" : "1");
    }
}

TEST(EthernetPage, AddressPartsTakeOnlyNumbersUpTo255) {
    Harness h;
    QLineEdit* first = h.find<IpAddressEdit>("ipAddressEdit").part(0);
    first->clear();
    first->setFocus();
    QTest::keyClicks(first, "2a5-6");  // letters and signs are not taken; 256 would not fit
    // From "2a5-6" only 2 and 5 are taken: the letter and sign are dropped, and 6 would make 256,
    // above 255.
    EXPECT_EQ(first->text(), "25");
    QTest::keyClicks(first, "5");
    EXPECT_EQ(first->text(), "255");
    first->clear();
    QTest::keyClicks(first, "9");
    QTest::keyClick(first, Qt::Key_Period);  // a dot moves on to the next part
    // The check goes through the page's focus widget, so it proves the dot moved focus into the
    // second part.
    EXPECT_EQ(h.page.focusWidget(), h.find<IpAddressEdit>("ipAddressEdit").part(1));
}

TEST(EthernetPage, AddressesTypedKeyByKeyAreKeptInEveryRow) {
    Harness h;
    for (const char* field : {"ipAddressEdit", "subnetMaskEdit", "gatewayEdit"}) {
        SCOPED_TRACE(field);
        // The shared helper runs the same key-by-key checks on each of the three editors.
        test::expectTypedAddressesKept(h.find<IpAddressEdit>(field));
    }
}

TEST(EthernetPage, BackspaceAtAPartsStartGoesBackAndErasesThere) {
    Harness h;
    auto& edit = h.find<IpAddressEdit>("ipAddressEdit");
    test::typeAddress(edit, "192.168.1.5");
    QTest::keyClick(edit.focusWidget(), Qt::Key_Backspace);  // erases the 5
    QTest::keyClick(edit.focusWidget(), Qt::Key_Backspace);  // back into the third part
    EXPECT_EQ(edit.focusWidget(), edit.part(2));
    // This erases the "1" in the third part, so typing "7.60" fills it with 7, the dot moves on,
    // and 60 lands in the last part, giving 192.168.7.60.
    QTest::keyClick(edit.focusWidget(), Qt::Key_Backspace);
    test::typeOnwards(edit, "7.60");
    EXPECT_EQ(edit.address(), (Ipv4Octets{192, 168, 7, 60}));
}

TEST(EthernetPage, APastedDottedAddressFillsAllPartsFromAnyPart) {
    Harness h;
    auto& edit = h.find<IpAddressEdit>("ipAddressEdit");
    for (int start = 0; start < 4; ++start) {
        SCOPED_TRACE(start);
        edit.setAddress(QStringLiteral("9.9.9.9"));
        QApplication::clipboard()->setText(QStringLiteral(" 192.168.1.50\n"));
        edit.part(start)->setFocus();
        QTest::keyClick(edit.part(start), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit.address(), (Ipv4Octets{192, 168, 1, 50}));
    }
    // Text that is no address changes nothing; a single number goes into its part.
    for (const char* notAnAddress : {"192.168.1", "192.168.1.256", "a.b.c.d", "1..2.3"}) {
        SCOPED_TRACE(notAnAddress);
        QApplication::clipboard()->setText(QString::fromLatin1(notAnAddress));
        QTest::keyClick(edit.part(1), Qt::Key_V, Qt::ControlModifier);
        // Three parts, 256, letters and an empty part are each rejected, leaving the address
        // pasted above.
        EXPECT_EQ(edit.address(), (Ipv4Octets{192, 168, 1, 50}));
    }
    QApplication::clipboard()->setText(QStringLiteral("7"));
    edit.part(1)->selectAll();
    QTest::keyClick(edit.part(1), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.address(), (Ipv4Octets{192, 7, 1, 50}));
}

}  // namespace
}  // namespace kq
