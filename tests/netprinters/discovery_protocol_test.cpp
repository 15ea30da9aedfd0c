/*
 * Checks the discovery wire format: the search request bytes and how they are recognised, how
 * replies are parsed, including truncated, prefixed and oversized ones, and that discoveryReply
 * reads back through parseDiscoveryReply. The parsed IP always comes from the sender's address
 * passed to the parser, never from bytes 13 to 16. It also checks the MAC and dotted text forms,
 * and the parameter bytes built from a found printer.
 */
#include <gtest/gtest.h>

#include <string>

#include "connection/model/hex_text.h"
#include "netprinters/model/discovery_protocol.h"
#include "netprinters/model/network_parameters.h"

namespace kq {
namespace {

// Copies the characters only, without a terminating zero.
Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Concatenates byte vectors; a is taken by value and returned extended.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Stands for the datagram's source address, which the parser reports as the printer's IP.
const Ipv4Octets kSource{10, 0, 0, 5};
// MAC 00 1B 2C 3D 4E 5F, bytes 13 to 16 holding 9.9.9.9, mask 255.255.255.0, gateway 10.0.0.1.
const Bytes kReply =
    bytesOf("VNFOUND") + Bytes{0x00, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F, 9, 9, 9, 9, 255, 255, 255, 0, 10, 0, 0, 1};

// Renders a parse result as one line, or "ignored" when the parser gives nothing.
std::string shown(const std::optional<FoundPrinter>& printer) {
    if (!printer) return "ignored";
    return macColonText(printer->mac) + " " + dottedText(printer->ip) + " " + dottedText(printer->mask) +
           " " + dottedText(printer->gateway);
}

// The keyword may follow other bytes, but not a zero byte, and a shortened keyword does not match.
TEST(DiscoveryProtocol, SearchRequestIsTheKeywordAndItsZeroByte) {
    EXPECT_EQ(hexText(searchRequest()), "56 4E 53 45 41 52 43 48 00");
    EXPECT_TRUE(isSearchRequest(searchRequest()));
    EXPECT_TRUE(isSearchRequest(bytesOf("xxVNSEARCH")));
    EXPECT_FALSE(isSearchRequest(bytesOf("VNSEARC")));
    EXPECT_FALSE(isSearchRequest(Bytes{0} + bytesOf("VNSEARCH")));
}

// Missing fields read as zeros. For example, 23 bytes are the keyword (7), MAC (6), bytes 13 to 16
// (4), mask (4) and two gateway bytes, 10 and 0, so the gateway shows as 10.0.0.0.
TEST(DiscoveryProtocol, ReplyParserTable) {
    struct Case {
        const char* what;
        Bytes datagram;
        const char* expected;
    };
    // The keyword plus kMaxDiscoveryReply - 7 bytes of 0x11 is exactly the limit; 0x11 is 17,
    // hence 17.17.17.17.
    Bytes longest = bytesOf("VNFOUND") + Bytes(kMaxDiscoveryReply - 7, 0x11);
    Bytes tooLong = longest + Bytes{0x11};
    const Case cases[] = {
        {"a whole reply; bytes 13 to 16 are not the IP", kReply,
         "00:1B:2C:3D:4E:5F 10.0.0.5 255.255.255.0 10.0.0.1"},
        {"other bytes before the keyword", bytesOf("\x01junk ") + kReply,
         "00:1B:2C:3D:4E:5F 10.0.0.5 255.255.255.0 10.0.0.1"},
        {"bytes after the reply are ignored", kReply + bytesOf("trailing"),
         "00:1B:2C:3D:4E:5F 10.0.0.5 255.255.255.0 10.0.0.1"},
        {"a zero byte before the keyword", Bytes{'x', 0} + kReply, "ignored"},
        {"ends right after the MAC", Bytes(kReply.begin(), kReply.begin() + 13),
         "00:1B:2C:3D:4E:5F 10.0.0.5 0.0.0.0 0.0.0.0"},
        {"ends inside the gateway", Bytes(kReply.begin(), kReply.begin() + 23),
         "00:1B:2C:3D:4E:5F 10.0.0.5 255.255.255.0 10.0.0.0"},
        {"ends inside the MAC", bytesOf("VNFOUND") + Bytes{0xAA, 0xBB},
         "AA:BB:00:00:00:00 10.0.0.5 0.0.0.0 0.0.0.0"},
        {"the keyword alone", bytesOf("VNFOUND"), "00:00:00:00:00:00 10.0.0.5 0.0.0.0 0.0.0.0"},
        {"the keyword cut short", bytesOf("VNFOUN"), "ignored"},
        {"no keyword", bytesOf("VNSEARCH") + Bytes{0}, "ignored"},
        {"empty", Bytes{}, "ignored"},
        {"as long as the buffer", longest, "11:11:11:11:11:11 10.0.0.5 17.17.17.17 17.17.17.17"},
        {"longer than the buffer", tooLong, "ignored"},
    };
    // c.what labels the failing row.
    for (const auto& c : cases)
        EXPECT_EQ(shown(parseDiscoveryReply(c.datagram, kSource)), c.expected) << c.what;
}

TEST(DiscoveryProtocol, PrinterReplyReadsBackAndCarriesItsOwnAddressUnread) {
    const MacBytes mac{0x00, 0x0A, 0x10, 0xFF, 0x01, 0x02};
    const Bytes reply = discoveryReply(mac, {192, 168, 1, 50}, {255, 255, 0, 0}, {192, 168, 1, 1});
    EXPECT_EQ(reply.size(), kReplyLength);
    const auto parsed = parseDiscoveryReply(reply, {192, 168, 1, 77});
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, (FoundPrinter{mac, {192, 168, 1, 77}, {255, 255, 0, 0}, {192, 168, 1, 1}}));
}

// The decimal form joins each byte in base ten with dashes: 0x1B becomes 27, and 0xFF becomes 255.
TEST(FoundPrinterText, MacFormsAndDottedAddresses) {
    EXPECT_EQ(macDecimalText({0x00, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F}), "0-27-44-61-78-95");
    EXPECT_EQ(macDecimalText({0x00, 0x0A, 0x10, 0xFF, 0x01, 0x02}), "0-10-16-255-1-2");
    EXPECT_EQ(macColonText({0x00, 0x0A, 0x10, 0xFF, 0x01, 0x02}), "00:0A:10:FF:01:02");
    EXPECT_EQ(dottedText({0, 0, 0, 0}), "0.0.0.0");
    EXPECT_EQ(dottedText({255, 255, 255, 255}), "255.255.255.255");
}

// parametersOf turns each MAC byte into its decimal text, so 17 becomes "17", and starts with
// Duplex::Auto.
TEST(NetworkParameters, StartFromTheFoundPrinterWithAutoDetect) {
    const FoundPrinter printer{
        {0, 17, 34, 51, 68, 85}, {192, 168, 1, 100}, {255, 255, 255, 0}, {192, 168, 1, 1}};
    const NetworkParametersInput input = parametersOf(printer);
    EXPECT_EQ(input.macFields, (std::array<std::string, 6>{"0", "17", "34", "51", "68", "85"}));
    EXPECT_EQ(input.duplex, Duplex::Auto);
    EXPECT_EQ(
        hexText(*buildNetworkParameters(input)),
        "1F 70 00 00 00 1F 6D 00 11 22 33 44 55 1F 69 C0 A8 01 64 1F 25 00 FF FF FF 00 1F 25 01 C0 A8 01 01");
}

}  // namespace
}  // namespace kq
