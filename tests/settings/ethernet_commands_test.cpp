#include <gtest/gtest.h>

#include "command_text.h"
#include "netprinters/model/network_parameters.h"
#include "settings/model/ethernet_commands.h"

namespace kq {
namespace {

using test::shown;

TEST(EthernetCommands, Address) {
    struct Case {
        AddressInput input;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "1F 69 C0 A8 01 57 1F 25 00 FF FF FF 00 1F 25 01 C0 A8 01 01"},
        {{.ip = {10, 0, 0, 0}, .mask = {0, 0, 0, 0}, .gateway = {0, 0, 0, 0}},
         "1F 69 0A 00 00 00 1F 25 00 00 00 00 00 1F 25 01 00 00 00 00"},
        {{.ip = {0, 1, 2, 3}}, "PO_GSTR_INVALID_IP"},
        {{.ip = {0, 0, 0, 0}}, "PO_GSTR_INVALID_IP"},  // an empty IP field
    };
    for (const auto& c : cases) EXPECT_EQ(shown(buildAddress(c.input)), c.expected);
}

TEST(EthernetCommands, MacDuplexAndDhcp) {
    EXPECT_EQ(shown(buildMacAddress({})), "1F 6D 00 00 00 00 00 00");
    EXPECT_EQ(shown(buildMacAddress({{"0", "17", "34", "51", "68", "85"}})), "1F 6D 00 11 22 33 44 55");
    // MAC fields are text read by readMacField. "300" keeps its low eight bits, 0x2C, and "-1"
    // becomes FF. "AB" reads as 0, and "1234" is cut to "123", 0x7B.
    EXPECT_EQ(shown(buildMacAddress({{"300", "-1", "AB", "1234", "", " 9"}})), "1F 6D 2C FF 00 7B 00 09");

    const std::pair<Duplex, const char*> duplex[] = {
        {Duplex::Full100, "1F 70 01 01 01"}, {Duplex::Half100, "1F 70 01 01 00"},
        {Duplex::Full10, "1F 70 01 00 01"},  {Duplex::Half10, "1F 70 01 00 00"},
        {Duplex::Auto, "1F 70 00 00 00"},
    };
    for (const auto& [mode, expected] : duplex) EXPECT_EQ(shown(buildDuplex({mode})), expected);
    // buildDuplex defaults to 100 Mb full duplex, unlike NetworkParametersInput, whose default
    // sends the auto bytes 1F 70 00 00 00.
    EXPECT_EQ(shown(buildDuplex({})), "1F 70 01 01 01");

    EXPECT_EQ(shown(buildDhcp({})), "1F 62 44 00");
    EXPECT_EQ(shown(buildDhcp({Dhcp::Enable})), "1F 62 44 01");
}

TEST(NetworkParameters, JoinsDuplexMacAndAddress) {
    NetworkParametersInput input;
    input.macFields = {"0", "17", "34", "51", "68", "85"};
    input.address = {{192, 168, 1, 100}, {255, 255, 255, 0}, {192, 168, 1, 1}};
    EXPECT_EQ(
        shown(buildNetworkParameters(input)),
        "1F 70 00 00 00 1F 6D 00 11 22 33 44 55 1F 69 C0 A8 01 64 1F 25 00 FF FF FF 00 1F 25 01 C0 A8 01 01");
    EXPECT_EQ(buildNetworkParameters(input)->size(), kNetworkParametersLength);

    input.duplex = Duplex::Full10;
    input.macFields[0] = "1234";
    // Eight bytes as text take 3 * 8 - 1 characters, since the last byte has no trailing space.
    EXPECT_EQ(shown(buildNetworkParameters(input)).substr(0, 3 * 8 - 1), "1F 70 01 00 01 1F 6D 7B");

    input.address.ip = {0, 1, 2, 3};
    EXPECT_EQ(shown(buildNetworkParameters(input)), "PO_GSTR_INVALID_IP");
    input.address.ip = {1, 0, 0, 0};
    EXPECT_TRUE(buildNetworkParameters(input));
    EXPECT_EQ(shown(buildReboot()), "1C 52");
}

}  // namespace
}  // namespace kq
