// The settings commands of kqtool: the page defaults, options mapped to the
// page's choices, and the page's refusals (exit 1, the message on stderr).

#include <gtest/gtest.h>

#include <sstream>

#include "catalog/catalog.h"
#include "settings/black_mark_refusals.h"
#include "settings/bluetooth_refusals.h"
#include "settings/heat_time_refusals.h"
#include "support/kqtool_run.h"

namespace kq::test {
namespace {

TEST(KqtoolSettings, HexShowsWhatEachCommandSends) {
    struct Case {
        std::vector<std::string> arguments;
        std::string line;
    };
    // With --hex, each command prints what it would send as one line of hex bytes. The heat-time
    // values 0300 and 0x12C both mean 300 and give the same line. sequence-number ABCDEF shows as
    // 41 42 43 44, the ASCII codes of its first four letters.
    const std::vector<Case> cases{
        {{"--hex", "ip"}, "1F 69 C0 A8 01 57 1F 25 00 FF FF FF 00 1F 25 01 C0 A8 01 01"},
        {{"--hex", "mac", "00-11-22-33-44-FF"}, "1F 6D 00 11 22 33 44 FF"},
        {{"--hex", "duplex", "10-full"}, "1F 70 01 00 01"},
        {{"--hex", "wifi", "--ssid", "abc", "--wpa", "wpa2", "--key", "k", "--mode", "ap"},
         "1F 77 03 61 62 63 03 01 01 6B 01"},
        {{"--hex", "wifi", "--ssid", "abc", "--key", "k"}, "1F 77 03 61 62 63 00 01 01 6B 00"},
        {{"--hex", "blackmark", "print-offset", "300"}, "1D 28 46 04 00 01 00 60 09"},
        {{"--hex", "bt-params"},
         "03 FF 60 00 00 00 00 00 10 00 8C 5E 00 00 25 80 FA 00 00 01 00 00 00 00 C8 00 C8 00"},
        {{"--hex", "heat-time", "0300"}, "1F 68 01 2C 01 1F 68 00 2C 01"},
        {{"--hex", "serial-framing", "--data-bits", "7"}, "1F 62 53 02 00 00 01"},
        {{"--hex", "speed", "250"}, "1F 1B 1F 96 01 02 03 11 12 13 55 0D"},
        {{"--hex", "sequence-number", "ABCDEF"}, "1F 77 41 42 43 44 00 01"},
        // Free-text numbers may be written 0x.. as well.
        {{"--hex", "heat-time", "0x12C"}, "1F 68 01 2C 01 1F 68 00 2C 01"},
        {{"--hex", "blackmark", "cut-offset", "0X5"}, "1D 28 46 04 00 02 00 28 00"},
        {{"--hex", "bt-params", "--idle-time", "0x10", "--page-length", "0x0"},
         "03 FF 60 00 00 00 00 00 10 00 8C 86 00 00 25 80 FA 00 00 01 10 00 00 00 C8 00 00 00"},
    };
    // Expects status 0 and exactly the expected line plus a newline on stdout.
    for (const auto& c : cases) {
        const auto run = runKqtool(c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments[1] << ": " << run.err;
        EXPECT_EQ(run.out, c.line + "\n") << c.arguments[1];
    }
}

TEST(KqtoolSettings, RefusalsAndUsageErrors) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string err;  // the whole of stderr for refusals
    };
    // Refusals exit 1 with the page's English message. 0x12B is 299, one below the 300 that the
    // 0300 case shows accepted, and a bare 0x has no digits. Exit 2 marks a usage error: a duplex
    // choice not in the list, a MAC with five groups, and --open given together with --wpa.
    const std::vector<Case> cases{
        {{"--hex", "ip", "--ip", "0.1.2.3"}, 1, "Invalid IP address\n"},
        {{"--hex", "wifi", "--ssid", "abc"}, 1, "WEP key is empty,please input WEP key\n"},
        {{"--hex", "heat-time", "0x12B"}, 1, "You input must be bigger than 300\n"},
        {{"--hex", "heat-time", "0x"}, 1, "Please input a number\n"},
        {{"--hex", "bt-name", "--pin", "1"}, 1, "Please input device name\n"},
        {{"--hex", "duplex", "fast"}, 2, ""},
        {{"--hex", "mac", "00:11:22:33:44"}, 2, ""},
        {{"--hex", "wifi", "--ssid", "abc", "--open", "--wpa", "wpa"}, 2, ""},
    };
    for (const auto& c : cases) {
        const auto run = runKqtool(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments[1] << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.arguments[1];
        // Only refusals print a fixed message; the text of a usage error is not compared.
        if (c.status == 1) {
            EXPECT_EQ(run.err, c.err);
        }
    }
}

// The pages' refusal tables, given on the command line: the same message in
// English on stderr, exit 1, nothing on stdout. "--" lets a text that starts
// with '-' through as a positional value.
TEST(KqtoolSettings, RefusesWhatThePagesRefuse) {
    struct Case {
        std::vector<std::string> arguments;
        MessageId message;
    };
    std::vector<Case> cases;
    // Builds one case per refusal, for each black-mark action and each Bluetooth number field,
    // from the same tables the pages use.
    for (const auto& refusal : kHeatTimeRefusals)
        cases.push_back({{"--hex", "heat-time", "--", refusal.text}, refusal.message});
    for (const char* action : {"length", "width", "print-offset", "cut-offset"})
        for (const auto& refusal : kBlackMarkRefusals)
            cases.push_back({{"--hex", "blackmark", action, "--", refusal.text}, refusal.message});
    // bt-params values follow an option name, so no -- is needed in front of them.
    for (const auto& field : kBluetoothNumberFields)
        for (const auto& refusal : kBluetoothNumberRefusals)
            cases.push_back({{"--hex", "bt-params", field.option, refusal.text}, refusal.message});
    for (const auto& c : cases) {
        const auto run = runKqtool(c.arguments);
        // Names the command and the refused text in failure output.
        const std::string shown = c.arguments[1] + " " + c.arguments.back();
        EXPECT_EQ(run.status, 1) << shown << ": " << run.err;
        EXPECT_EQ(run.out, "") << shown;
        // stderr must be the refusal's English text from the built-in table, followed by a
        // newline.
        EXPECT_EQ(run.err, std::string(englishText(c.message.key())) + "\n") << shown;
    }
}

TEST(KqtoolSettings, HelpAndUsageErrorsListTheChoicesInThePagesOrder) {
    struct Case {
        std::vector<std::string> arguments;
        std::string text;  // part of stdout (help) or stderr (usage error)
    };
    const std::vector<Case> cases{
        {{"base", "--help"}, "--baud TEXT:4800|9600|19200|38400|57600|115200\n"},
        {{"base", "--help"}, "--code-page VALUE "},
        {{"bt-params", "--help"}, "9600|19200|38400|57600|115200 (9600)"},
        {{"duplex", "--help"}, "100-full|100-half|10-full|10-half|auto"},
        {{"--hex", "language", "latin"}, "latin is not one of gb18030|big5"},
        // Addresses show their form once, not the type's name and the form.
        {{"mac", "--help"}, "address MAC REQUIRED"},
        {{"ip", "--help"}, "--mask A.B.C.D "},
        {{"netparams", "--help"}, "--mac MAC REQUIRED"},
        {{"--hex", "mac", "00:1B:2C:3D:4E"}, "00:1B:2C:3D:4E is not a MAC address (XX:XX:XX:XX:XX:XX, hex)"},
    };
    for (const auto& c : cases) {
        const auto run = runKqtool(c.arguments);
        // Help goes to stdout and usage errors to stderr, so the text is searched for in both
        // together.
        EXPECT_NE((run.out + run.err).find(c.text), std::string::npos)
            << c.arguments[0] << ": " << run.out << run.err;
    }
}

TEST(KqtoolSettings, CodePagesListsValueAndNameInListOrder) {
    const auto run = runKqtool({"code-pages"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Expects 52 code pages, each printed as a hex value, a tab and the name. The first, sixteenth
    // and last lines are checked.
    ASSERT_EQ(lines.size(), 52U);
    EXPECT_EQ(lines[0], "0xFF\tCHINESE");
    // The name's non-ASCII bytes are expected exactly as written.
    EXPECT_EQ(lines[15], "0x09\tCP755 [East Europe\xEF\xBC\x8CLatvian 2]");
    EXPECT_EQ(lines[51], "0x31\tArmenian");
}

}  // namespace
}  // namespace kq::test
