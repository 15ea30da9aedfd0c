/*
 * Gathers the heat time, 2D barcode, serial framing, Big5 and sequence number checks in one file,
 * using the single-command headers. Each test compares a builder's result, shown as hex text or as
 * a message id, with the exact bytes or refusal expected.
 */
#include <gtest/gtest.h>

#include "command_text.h"
#include "settings/model/barcode2d_command.h"
#include "settings/model/big5_commands.h"
#include "settings/model/heat_time_command.h"
#include "settings/model/sequence_number_command.h"
#include "settings/model/serial_framing_command.h"

namespace kq {
namespace {

using test::shown;

TEST(HeatTime, RangeAndRefusals) {
    // The refusals are listed inline here. Numbers below 300 and above 800 get different messages,
    // and a number too large for 32 bits counts as above 800. Anything but plain digits fails
    // before the range check.
    const std::pair<const char*, const char*> cases[] = {
        {"300", "1F 68 01 2C 01 1F 68 00 2C 01"},
        {"800", "1F 68 01 20 03 1F 68 00 20 03"},
        {"0300", "1F 68 01 2C 01 1F 68 00 2C 01"},
        {"299", "PO_GSTR_HOTTIME_NUMBER_ERR"},
        {"801", "PO_GSTR_HOTTIME_NUMBER_OVER_ERR"},
        {"99999999999", "PO_GSTR_HOTTIME_NUMBER_OVER_ERR"},
        {"", "PO_GSTR_BM_NUMBER_ERR"},
        {"-300", "PO_GSTR_BM_NUMBER_ERR"},
        {"3 00", "PO_GSTR_BM_NUMBER_ERR"},
        {"300.", "PO_GSTR_BM_NUMBER_ERR"},
    };
    for (const auto& [us, expected] : cases) EXPECT_EQ(shown(buildHeatTime(us)), expected) << us;
    // A default HeatTimeInput holds 300, the bottom of the range, so its command matches the first
    // case.
    EXPECT_EQ(shown(buildHeatTime(HeatTimeInput{}.microseconds)), "1F 68 01 2C 01 1F 68 00 2C 01");
}

TEST(Barcode2d, EnableAndDisable) {
    EXPECT_EQ(shown(buildBarcode2d({})), "1F 42 01");
    EXPECT_EQ(shown(buildBarcode2d({Barcode2d::Disable})), "1F 42 00");
}

TEST(SerialFraming, Bytes) {
    EXPECT_EQ(shown(buildSerialFraming({})), "1F 62 53 03 00 00 01");
    // The braces fill all four fields by position, in the order data bits, parity, stop bits,
    // handshake.
    EXPECT_EQ(shown(buildSerialFraming({DataBits::Seven, Parity::Even, StopBits::Two, Handshake::Hardware})),
              "1F 62 53 02 02 01 02");
}

TEST(Big5, EachRowSendsItsOwnCommand) {
    const Big5Input defaults;
    // Every builder shown takes one enum value and gives one command, and each default value comes
    // from Big5Input.
    const std::pair<BuildResult, const char*> cases[] = {
        {buildEmulation(defaults.emulation), "1F 1B 1F DC 10 11 12 15 16 17 55"},
        {buildEmulation(Emulation::Star), "1F 1B 1F DC 10 11 12 15 16 17 33"},
        {buildCharacterSet(defaults.characterSet), "1F 1B 1F EE 11 12 13 55 0A"},
        {buildCharacterSet(CharacterSet::Big5), "1F 1B 1F EE 11 12 13 33 0A"},
        {buildPrintSpeed(defaults.speed), "1F 1B 1F 96 01 02 03 11 12 13 77 0D"},
        {buildPrintSpeed(PrintSpeed::Mm120), "1F 1B 1F 96 01 02 03 11 12 13 88 0D"},
        {buildPrintSpeed(PrintSpeed::Mm250), "1F 1B 1F 96 01 02 03 11 12 13 55 0D"},
        {buildBarcodeRatio(defaults.barcodeRatio), "1F 1B 1F A0 18 17 16 01 02 03 44"},
        {buildBarcodeRatio(BarcodeRatio::Old1To2), "1F 1B 1F A0 18 17 16 01 02 03 88"},
        {buildPaperWidth(PaperWidth::Mm58), "1F 1B 1F A4 01 02 03 11 12 13 33"},
        {buildAutoReprintMode(defaults.autoReprint), "1F 1B 1F F4 11 22 33 55"},
        {buildAutoReprintMode(AutoReprintMode::Off), "1F 1B 1F F4 11 22 33 33"},
    };
    for (const auto& [built, expected] : cases) EXPECT_EQ(shown(built), expected);
}

TEST(SequenceNumber, PadsCutsAndRefuses) {
    // The locale is set first because the sequence text is encoded in the locale's character set.
    test::useLocale("C.UTF-8");
    struct Case {
        SequenceNumberInput input;
        const char* expected;
    };
    // An empty text becomes four 30 bytes, and a longer one keeps its first four characters. A
    // second of 258 becomes 01 02.
    const Case cases[] = {
        {{}, "1F 77 30 30 31 41 00 01"},
        {{.sequence = ""}, "1F 77 30 30 30 30 00 01"},
        {{.sequence = "7"}, "1F 77 30 30 30 37 00 01"},
        {{.sequence = "ABCDEF"}, "1F 77 41 42 43 44 00 01"},
        {{.sequence = "- +"}, "1F 77 30 2D 20 2B 00 01"},
        {{.sequence = "\xC3\xA9"}, "PO_GSTR_SEQUENCE_NUMBER_NOT_SINGLE_BYTE"},  // two bytes in UTF-8
        {{.second = ""}, "PO_GSTR_BM_NUMBER_ERR"},
        {{.second = "x1"}, "PO_GSTR_BM_NUMBER_ERR"},
        {{.second = "258"}, "1F 77 30 30 31 41 01 02"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(buildSequenceNumber(c.input)), c.expected) << c.input.sequence;

    // Under the C locale the same character cannot be encoded at all, which gives a different
    // refusal from the UTF-8 case.
    test::useLocale("C");
    EXPECT_EQ(shown(buildSequenceNumber({.sequence = "\xC3\xA9"})), "PO_GSTR_TEXT_NOT_ENCODABLE");
}

}  // namespace
}  // namespace kq
