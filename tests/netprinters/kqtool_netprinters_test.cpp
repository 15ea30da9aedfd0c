// kqtool's network printer commands without a network: what --hex prints,
// and how input is refused. (The searches and exchanges themselves run in
// discovery_netns_test.)

#include <gtest/gtest.h>

#include "support/kqtool_run.h"

namespace kq::test {
namespace {

// The value after "--ip" sits at index 5, which RefusesBadInput overwrites.
const std::vector<std::string> kNewParameters{"--printer", "10.0.0.5",      "--mac",  "00:11:22:33:44:55",
                                              "--ip",      "192.168.1.100", "--mask", "255.255.255.0",
                                              "--gateway", "192.168.1.1"};

// Appends b to a copy of a, to build argument lists.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// With --hex, kqtool prints the bytes as hex on one line. Adding "--duplex 10-full" changes only
// the leading bytes of the netparams line.
TEST(KqtoolNetworkPrinters, HexPrintsWhatWouldBeSent) {
    struct Case {
        std::vector<std::string> arguments;
        std::string line;
    };
    const Case cases[] = {
        {{"--hex", "discover"}, "56 4E 53 45 41 52 43 48 00"},
        {std::vector<std::string>{"--hex", "netparams"} + kNewParameters,
         "1F 70 00 00 00 1F 6D 00 11 22 33 44 55 1F 69 C0 A8 01 64 1F 25 00 FF FF FF 00 1F 25 01 C0 A8 01 "
         "01"},
        {std::vector<std::string>{"--hex", "netparams"} + kNewParameters +
             std::vector<std::string>{"--duplex", "10-full"},
         "1F 70 01 00 01 1F 6D 00 11 22 33 44 55 1F 69 C0 A8 01 64 1F 25 00 FF FF FF 00 1F 25 01 C0 A8 01 "
         "01"},
        {{"--hex", "printer-self-test", "--printer", "10.0.0.5"}, "12 54"},
        {{"--hex", "reboot", "--printer", "10.0.0.5"}, "1C 52"},
    };
    for (const auto& c : cases) {
        const auto run = runKqtool(c.arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        // c.arguments[1] is the command name, which labels a failure.
        EXPECT_EQ(run.out, c.line + "\n") << c.arguments[1];
    }
}

// Value errors end with status 1 and usage errors with status 2. Only the start of stderr is
// compared, and stdout must stay empty.
TEST(KqtoolNetworkPrinters, RefusesBadInput) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string errorStart;
    };
    auto zeroIp = kNewParameters;
    // An IP whose first octet is 0 is refused as "Invalid IP address" with status 1.
    zeroIp[5] = "0.168.1.100";
    const Case cases[] = {
        {std::vector<std::string>{"netparams"} + zeroIp, 1, "Invalid IP address\n"},
        {{"netparams", "--printer", "10.0.0.5"}, 2, "--mac is required"},
        {{"reboot"}, 2, "--printer is required"},
        {{"printer-self-test", "--printer", "10.0.0.5:99999"}, 2, "kqtool: not a printer address"},
        {{"discover", "--from", "10.0.0"}, 2, "--from: 10.0.0 is not an IPv4 address"},
        {{"discover", "--wait", "-1"}, 2, "--wait: -1 is not a number of seconds"},
        {{"discover", "--wait", "3601"}, 2, "--wait: 3601 is not a number of seconds"},
    };
    for (const auto& c : cases) {
        const auto run = runKqtool(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments[0] << " " << run.err;
        EXPECT_TRUE(run.err.starts_with(c.errorStart)) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace kq::test
