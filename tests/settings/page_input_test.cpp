/*
 * Checks the text readers the settings pages share: the decimal check and reader, the MAC field
 * reader, UTF-8 character counting and IPv4 parsing.
 */
#include <gtest/gtest.h>

#include <optional>

#include "settings/model/ethernet_commands.h"
#include "settings/model/page_input.h"

namespace kq {
namespace {

TEST(PageInput, IsDecimalAcceptsDigitsOnly) {
    struct Case {
        std::optional<std::string_view> text;
        bool decimal;
    };
    // An empty text counts as decimal and only an absent one does not. A caller that must refuse
    // empty input has to check emptiness itself, as readNumberField does.
    const Case cases[] = {
        {"0", true},           {"0010", true},          {"", true},
        {std::nullopt, false}, {"-5", false},           {"+5", false},
        {"1.5", false},        {" 1", false},           {"1 ", false},
        {"12a", false},        {"\xEF\xBC\x91", false},  // full-width digit one
    };
    for (const auto& c : cases) EXPECT_EQ(isDecimal(c.text), c.decimal) << (c.text ? *c.text : "(absent)");
}

TEST(PageInput, NumbersReadLikeA32BitAtol) {
    EXPECT_EQ(readDecimal("0300"), 300);
    EXPECT_EQ(readDecimal("2147483647"), 2147483647);
    // Numbers past 2147483647 stop there instead of wrapping.
    EXPECT_EQ(readDecimal("2147483648"), 2147483647);
    EXPECT_EQ(readDecimal("99999999999999999999999"), 2147483647);
    EXPECT_EQ(readNumberField(""), std::unexpected(MessageId("PO_GSTR_BM_NUMBER_ERR")));
    EXPECT_EQ(readNumberField("1.5"), std::unexpected(MessageId("PO_GSTR_BM_NUMBER_ERR")));
    EXPECT_EQ(readNumberField("10"), 10);
}

TEST(PageInput, MacFieldKeepsThreeCharactersAndLowEightBits) {
    struct Case {
        std::string_view text;
        std::uint8_t byte;
    };
    // Only the first three characters are read. Leading spaces are skipped, then an optional sign
    // and digits up to the first non-digit. So "   7" holds only spaces and gives 0, "12x" gives
    // 12, and -1 keeps its low eight bits, FF.
    const Case cases[] = {
        {"0", 0x00}, {"17", 0x11}, {"255", 0xFF}, {"300", 0x2C},  {"-1", 0xFF}, {"AB", 0x00},  {"1234", 0x7B},
        {"", 0x00},  {" 7", 0x07}, {"  7", 0x07}, {"   7", 0x00}, {"+5", 0x05}, {"12x", 0x0C}, {"- 1", 0x00},
    };
    for (const auto& c : cases) EXPECT_EQ(readMacField(c.text), c.byte) << c.text;
}

TEST(PageInput, FirstCharactersCountsCharactersNotBytes) {
    EXPECT_EQ(firstCharacters("ABCDEF", 4), "ABCD");
    EXPECT_EQ(firstCharacters("\xC3\xA9"
                              "abcd",
                              2),
              "\xC3\xA9"
              "a");
    EXPECT_EQ(firstCharacters("ab", 4), "ab");
    EXPECT_EQ(characterCount("\xC3\xA9"
                             "a\xE4\xB8\xAD"),
              3U);
    EXPECT_EQ(characterCount(""), 0U);
}

TEST(PageInput, Ipv4TextReadsFourOctets) {
    EXPECT_EQ(parseIpv4("192.168.1.87"), (Ipv4Octets{192, 168, 1, 87}));
    // An empty octet reads as 0. More than three digits in one octet is refused even when the
    // value fits.
    EXPECT_EQ(parseIpv4("10...1"), (Ipv4Octets{10, 0, 0, 1}));
    for (const char* bad : {"1.2.3", "1.2.3.4.5", "256.1.1.1", "1.2.3.x", "1.2.3.-4", "1.2.3.0004"})
        EXPECT_EQ(parseIpv4(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace kq
