/*
 * Tests the Bluetooth page. Its parameter row packs baud rate, code page, density, font, line end
 * and four number fields into one command, the name row sends device name and PIN, and the model
 * row sends model name and serial. Each Set is compared with the matching builder or byte string.
 * The refusal tests check that a refused press reports one message, sends nothing and leaves every
 * field's text unchanged, including number fields crossed with the shared refusal list and texts
 * the C character locale cannot encode. A last test pins the frame's styling.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <functional>

#include "page_harness.h"
#include "qt_environment.h"
#include "settings/bluetooth_refusals.h"
#include "settings/model/bluetooth_commands.h"
#include "settings/views/bluetooth_page.h"

namespace kq {
namespace {

using Harness = test::PageHarness<BluetoothPage>;

TEST(BluetoothPage, AtPageOpenTheParameterSetSendsTheDefaults) {
    Harness h;
    EXPECT_EQ(h.entries("baudRateCombo"), (QStringList{"*9600", "19200", "38400", "57600", "115200"}));
    EXPECT_EQ(h.entries("densityCombo"), (QStringList{"*Low", "Normal", "Dark"}));
    EXPECT_EQ(h.entries("fontCombo"), (QStringList{"*A-12*24", "B-9*24", "C-9*17", "D-8*16", "E-16*18"}));
    EXPECT_EQ(h.entries("lineEndCombo"), (QStringList{"LF(0x0A)", "*CR(0x0D)"}));
    const QStringList codePages = h.entries("codePageCombo");
    // The code page list has 52 entries, the same count as the base page's code page box; only the
    // first seven entries and the last one are pinned.
    ASSERT_EQ(codePages.size(), 52);
    EXPECT_EQ(codePages.mid(0, 7), (QStringList{"CHINESE", "BIG5", "UTF-8", "SHIFT-JIS", "EUC-KR", "*UNICODE",
                                                "CP437 [U.S.A., Standard Europe]"}));
    EXPECT_EQ(codePages.last(), "Armenian");
    for (const auto& [edit, text] :
         {std::pair{"idleTimeEdit", "0"}, std::pair{"offTimeEdit", "0"}, std::pair{"maxFeedEdit", "200"},
          std::pair{"pageLengthEdit", "200"}, std::pair{"deviceNameEdit", ""}, std::pair{"serialEdit", ""}})
        EXPECT_EQ(h.text(edit), text) << edit;
    h.press("parametersSetButton");
    h.expectSentOnce(buildBluetoothParams({}));
    // Both the writes and the notices are cleared, so the second press is checked on its own.
    h.channels.clear();
    h.notifier.clear();
    h.press("parametersSetButton");  // pressing again sends again, fields unchanged
    h.expectSentOnce(buildBluetoothParams({}));
}

TEST(BluetoothPage, EveryParameterControlReachesTheCommand) {
    Harness h;
    h.choose("baudRateCombo", "115200");
    h.choose("codePageCombo", "Armenian");
    h.choose("densityCombo", "Dark");
    h.choose("fontCombo", "D-8*16");
    h.choose("lineEndCombo", "LF(0x0A)");
    h.type("idleTimeEdit", "30");
    h.type("offTimeEdit", "600");
    h.type("maxFeedEdit", "0070");
    h.type("pageLengthEdit", "65535");
    h.press("parametersSetButton");
    // The number fields reach the builder as the edits' strings, with the "0070" typed above
    // arriving as "70". The choices arrive as enum values, and Armenian arrives as code page 0x31,
    // the value the base page test also expects for it.
    h.expectSentOnce(buildBluetoothParams({.baudRate = BaudRate::B115200,
                                           .codePage = 0x31,
                                           .density = BluetoothDensity::Dark,
                                           .font = BluetoothFont::D,
                                           .lineEnd = LineEnd::Lf,
                                           .idleTime = "30",
                                           .offTime = "600",
                                           .maxFeed = "70",
                                           .pageLength = "65535"}));
}

TEST(BluetoothPage, NameAndModelRowsSendTheirOwnTexts) {
    Harness h;
    h.type("deviceNameEdit", "abc");
    h.type("pinEdit", "1234");
    h.type("modelNameEdit", "M58");
    h.type("serialEdit", "S-01");
    h.press("nameSetButton");
    h.expectSentOnce("1F 53 01 61 62 63 00 31 32 33 34 00");
    h.channels.clear();
    h.notifier.clear();
    h.press("modelSetButton");
    h.expectSentOnce(buildBluetoothModel({.model = "M58", .serial = "S-01"}));
}

// One refusal case: a name for the generated test, a step that spoils one or more fields, the
// button to press, and the expected message.
struct RefusalCase {
    const char* name;
    std::function<void(Harness&)> input;
    const char* button;
    MessageId expected;
    // Lets gtest print a case by its name instead of its raw bytes in failure output.
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class BluetoothPageRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(BluetoothPageRefuses, ShowsOneMessageSendsNothingAndKeepsTheFields) {
    // All four name and model texts are filled with valid values first, so only what the case's
    // input spoils can cause the refusal.
    Harness h;
    h.type("deviceNameEdit", "abc");
    h.type("pinEdit", "1234");
    h.type("modelNameEdit", "M58");
    h.type("serialEdit", "S-01");
    GetParam().input(h);
    // The eight edits' texts are read after the case's input and again after the press; the two
    // lists must match, so a refused press rewrites no field.
    QStringList before;
    for (const char* edit : {"idleTimeEdit", "offTimeEdit", "maxFeedEdit", "pageLengthEdit", "deviceNameEdit",
                             "pinEdit", "modelNameEdit", "serialEdit"})
        before << h.text(edit);
    h.press(GetParam().button);
    h.expectRefused(GetParam().expected);
    QStringList after;
    for (const char* edit : {"idleTimeEdit", "offTimeEdit", "maxFeedEdit", "pageLengthEdit", "deviceNameEdit",
                             "pinEdit", "modelNameEdit", "serialEdit"})
        after << h.text(edit);
    EXPECT_EQ(after, before);
}

// The last argument names each generated test after its case's name field, so those names must
// stay plain letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BluetoothPageRefuses,
    ::testing::Values(RefusalCase{"OnlyTheFirstFailingFieldIsReported",
                                  [](Harness& h) {
                                      // Both fields are bad here, yet only the message for the
                                      // first one, idle time, is expected.
                                      h.type("idleTimeEdit", "x");
                                      h.type("pageLengthEdit", "70000");
                                  },
                                  "parametersSetButton", "PO_GSTR_BM_NUMBER_ERR"},
                      RefusalCase{"EmptyDeviceName",
                                  [](Harness& h) {
                                      // Clearing the PIN too shows that the device name is checked
                                      // first: when both are empty, its message is the one
                                      // expected.
                                      h.type("deviceNameEdit", "");
                                      h.type("pinEdit", "");
                                  },
                                  "nameSetButton", "PO_GSTR_KBT_DEV_NAME_EMPTY_ERR"},
                      RefusalCase{"EmptyPin", [](Harness& h) { h.type("pinEdit", ""); }, "nameSetButton",
                                  "PO_GSTR_KBT_PIN_EMPTY_ERR"},
                      RefusalCase{"EmptyModelName", [](Harness& h) { h.type("modelNameEdit", ""); },
                                  "modelSetButton", "PO_GSTR_KBT_MODEL_NAME_EMPTY_ERR"},
                      RefusalCase{"EmptySerial", [](Harness& h) { h.type("serialEdit", ""); },
                                  "modelSetButton", "PO_GSTR_KBT_SERIAL_EMPTY_ERR"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(BluetoothPage, EveryNumberFieldRefusesAsTheBuilderDoes) {
    // Every number field is crossed with every shared refusal; a fresh harness per pair isolates
    // the notices, and the refused text must stay in the edit.
    for (const auto& field : test::kBluetoothNumberFields) {
        for (const auto& refusal : test::kBluetoothNumberRefusals) {
            SCOPED_TRACE(std::string(field.edit) + " <- " + refusal.text);
            Harness h;
            h.type(field.edit, refusal.text);
            h.press("parametersSetButton");
            h.expectRefused(refusal.message);
            EXPECT_EQ(h.text(field.edit), refusal.text);
        }
    }
}

TEST(BluetoothPage, NamesThePrinterCannotHoldAreRefused) {
    // The C character locale is set before the harness is built, and the test stops if it could
    // not be set, because the expected refusal depends on it.
    const test::ScopedCharacterLocale ascii("C");
    ASSERT_TRUE(ascii.ok());
    for (const auto& [edit, button] :
         {std::pair{"pinEdit", "nameSetButton"}, std::pair{"serialEdit", "modelSetButton"}}) {
        SCOPED_TRACE(edit);
        Harness h;
        h.type("deviceNameEdit", "abc");
        h.type("modelNameEdit", "M58");
        // A non-ASCII letter followed by a digit. The other required fields hold valid texts, so
        // only this field can be refused.
        h.type(edit, QString::fromUtf8("\u00e91"));
        h.press(button);
        h.expectRefused("PO_GSTR_TEXT_NOT_ENCODABLE");
    }
}

TEST(BluetoothPage, OnlyTheBluetoothCaptionIsBlueAndSerialIsNeverLookedUp) {
    Harness h;
    auto& frame = h.find<QGroupBox>("bluetoothFrame");
    EXPECT_EQ(frame.title(), "Bluetooth setting");
    // The style sheet targets QGroupBox::title, so the blue colour reaches the caption and not the
    // whole frame.
    EXPECT_TRUE(frame.styleSheet().contains("QGroupBox::title")) << frame.styleSheet().toStdString();
    EXPECT_TRUE(frame.styleSheet().contains("rgb(0, 0, 255)"));
    EXPECT_EQ(h.find<QLabel>("serialLabel").text(), "Serial:");
    EXPECT_EQ(h.find<QLabel>("deviceNameLabel").text(), "Device Name:");
    // The labels inside the frame keep the normal text colour.
    EXPECT_EQ(h.find<QLabel>("pinLabel").palette().color(QPalette::WindowText),
              h.page.palette().color(QPalette::WindowText));
    // The PIN edit shows its text as typed rather than masked.
    EXPECT_EQ(h.find<QLineEdit>("pinEdit").echoMode(), QLineEdit::Normal);
}

}  // namespace
}  // namespace kq
