/*
 * Checks the Bluetooth parameter, name and model builders. Parameters go out as one fixed-length
 * command whose number fields are read from text. The first field that fails decides the refusal,
 * taking the fields in the order idle time, off time, maximum feed, page length. Name and model
 * texts are encoded in the locale's set, and each ends with a 00 byte.
 */
#include <gtest/gtest.h>

#include "bluetooth_refusals.h"
#include "command_text.h"
#include "settings/model/bluetooth_commands.h"

namespace kq {
namespace {

using test::shown;

TEST(BluetoothCommands, Parameters) {
    struct Case {
        const char* what;
        BluetoothParamsInput input;
        const char* expected;
    };
    // In the changed row the baud rate 115200 appears as 00 01 C2 00, high byte first. The 16-bit
    // fields go low byte first: 300 becomes 2C 01, and "0200" is read as 200, C8 00.
    const Case cases[] = {
        {"defaults",
         {},
         "03 FF 60 00 00 00 00 00 10 00 8C 5E 00 00 25 80 FA 00 00 01 00 00 00 00 C8 00 C8 00"},
        {"115200, CP437, dark, font E, LF, times",
         {.baudRate = BaudRate::B115200,
          .codePage = 0x00,
          .density = BluetoothDensity::Dark,
          .font = BluetoothFont::E,
          .lineEnd = LineEnd::Lf,
          .idleTime = "300",
          .offTime = "65535",
          .maxFeed = "0",
          .pageLength = "0200"},
         "03 FF 60 00 00 00 00 00 10 00 8C 20 00 01 C2 00 00 02 04 00 2C 01 FF FF 00 00 C8 00"},
        {"first failing field wins", {.idleTime = "x", .offTime = "70000"}, "PO_GSTR_BM_NUMBER_ERR"},
        {"fields in order", {.offTime = "70000", .maxFeed = ""}, "PO_GSTR_NUMBER_TOO_LARGE_65535"},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(buildBluetoothParams(c.input)), c.expected) << c.what;
}

// A number past 16 bits is refused rather than sent modulo 65536.
TEST(BluetoothCommands, EveryNumberFieldRefusesAlike) {
    for (const auto& field : test::kBluetoothNumberFields) {
        for (const auto& refusal : test::kBluetoothNumberRefusals) {
            BluetoothParamsInput input;
            // The pointer to member sets one field per case and leaves the other three at their
            // defaults, so only that field can cause the refusal.
            input.*field.member = refusal.text;
            EXPECT_EQ(shown(buildBluetoothParams(input)), refusal.message.key())
                << field.option << " " << refusal.text;
        }
    }
}

TEST(BluetoothCommands, NameAndModel) {
    test::useLocale("C.UTF-8");
    EXPECT_EQ(shown(buildBluetoothName({"abc", "1234"})), "1F 53 01 61 62 63 00 31 32 33 34 00");
    // An empty name is reported before an empty PIN, as the case with both empty shows.
    EXPECT_EQ(shown(buildBluetoothName({"abc", ""})), "PO_GSTR_KBT_PIN_EMPTY_ERR");
    EXPECT_EQ(shown(buildBluetoothName({"", ""})), "PO_GSTR_KBT_DEV_NAME_EMPTY_ERR");
    EXPECT_EQ(shown(buildBluetoothName({"", "1234"})), "PO_GSTR_KBT_DEV_NAME_EMPTY_ERR");
    EXPECT_EQ(shown(buildBluetoothModel({"M1", "S9"})), "1F 53 02 4D 31 00 53 39 00");
    EXPECT_EQ(shown(buildBluetoothModel({"M1", ""})), "PO_GSTR_KBT_SERIAL_EMPTY_ERR");
    EXPECT_EQ(shown(buildBluetoothModel({"", "S9"})), "PO_GSTR_KBT_MODEL_NAME_EMPTY_ERR");
    // Texts go out whole in the locale's set.
    EXPECT_EQ(shown(buildBluetoothName({"\xC3\xA9", "1"})), "1F 53 01 C3 A9 00 31 00");
    // The C locale cannot hold the two-byte character, so the same name is now refused. The test
    // leaves the process in this locale.
    test::useLocale("C");
    EXPECT_EQ(shown(buildBluetoothName({"\xC3\xA9", "1"})), "PO_GSTR_TEXT_NOT_ENCODABLE");
}

}  // namespace
}  // namespace kq
