/*
 * Checks text encoding for the printer. encodeText converts UTF-8 into a named character set, and
 * encodePrinterText uses the locale's set with a byte limit. Every conversion failure shown gives
 * the same message id.
 */
#include <gtest/gtest.h>

#include "command_text.h"
#include "settings/model/printer_text.h"

namespace kq {
namespace {

TEST(PrinterText, EncodesIntoTheGivenCharacterSet) {
    EXPECT_EQ(hexText(*encodeText("abc", "ISO-8859-1")), "61 62 63");
    EXPECT_EQ(hexText(*encodeText("caf\xC3\xA9", "ISO-8859-1")), "63 61 66 E9");
    EXPECT_EQ(hexText(*encodeText("\xE4\xB8\xAD", "GB18030")), "D6 D0");
    EXPECT_EQ(hexText(*encodeText("\xE4\xB8\xAD", "UTF-8")), "E4 B8 AD");
}

TEST(PrinterText, RefusesWhatTheCharacterSetCannotHold) {
    const MessageId refused = "PO_GSTR_TEXT_NOT_ENCODABLE";
    // A character outside the set, cut UTF-8, an embedded NUL and an unknown set name are all
    // refused alike.
    EXPECT_EQ(encodeText("\xE4\xB8\xAD", "ISO-8859-1"), std::unexpected(refused));  // a Chinese character
    EXPECT_EQ(encodeText("caf\xC3\xA9", "ANSI_X3.4-1968"), std::unexpected(refused));
    EXPECT_EQ(encodeText("\xC3", "UTF-8"), std::unexpected(refused));  // cut UTF-8
    EXPECT_EQ(encodeText(std::string_view("a\0b", 3), "UTF-8"), std::unexpected(refused));
    EXPECT_EQ(encodeText("abc", "NO-SUCH-CHARSET"), std::unexpected(refused));
}

TEST(PrinterText, FollowsTheLocaleAndChecksTheFieldInBytes) {
    test::useLocale("C.UTF-8");
    EXPECT_EQ(localeCharset(), "UTF-8");
    const MessageId tooLong = "PO_GSTR_WIFI_SSID_TOO_LONG";
    // The limit counts encoded bytes: two two-byte characters fill 4 exactly, and one more byte
    // gives the caller's own message.
    EXPECT_EQ(encodePrinterText("\xC3\xA9\xC3\xA9", 4, tooLong)->size(), 4U);
    EXPECT_EQ(encodePrinterText("\xC3\xA9\xC3\xA9"
                                "a",
                                4, tooLong),
              std::unexpected(tooLong));

    test::useLocale("C");
    EXPECT_EQ(encodePrinterText("caf\xC3\xA9"), std::unexpected(MessageId("PO_GSTR_TEXT_NOT_ENCODABLE")));
}

}  // namespace
}  // namespace kq
