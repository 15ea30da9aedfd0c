/*
 * Drives kqtool apply, which turns each entry of a YAML profile into the matching single command,
 * against the fixture's TCP kqsim and against addresses where nothing listens. The tests check
 * four things: --hex output equals that of the single commands; an out-of-range value is refused
 * before any byte goes out, with file:line:column; a printer that fails leaves the others served;
 * and reports come in text or JSON. Printers come from --to or, when none is given, from the
 * profile's printers list.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "kqsim_fixture.h"
#include "support/loopback.h"

namespace kq::test {
namespace {

// Five settings, so a reachable printer reports 5/5 and logs five lines.
constexpr const char* kProfile =
    "settings:\n"
    "  - base: {baud: 9600, font: B, no-buzzer: true}\n"
    "  - heat-time: 500\n"
    "  - blackmark: enable\n"
    "  - wifi: {ssid: Shop, wpa: wpa2, key: \"s3cret\"}\n"
    "  - sequence-number: \"042A\"\n";

class KqtoolApply : public KqsimFixture {
protected:
    // Writes into the fixture's temp dir and returns the path as text, since runKqtool takes
    // strings.
    std::string writeProfile(const std::string& text, const std::string& name = "shop.yaml") {
        const auto path = dir_ / name;
        std::ofstream(path) << text;
        return path.string();
    }
    // A loopback port that was free when asked, so a connect there is refused.
    std::string absentTarget() const { return "tcp://127.0.0.1:" + std::to_string(freeLoopbackPort()); }
};

TEST_F(KqtoolApply, HexPrintsExactlyTheLinesOfTheSingleCommands) {
    const auto applied = runKqtool({"--hex", "apply", writeProfile(kProfile)});
    ASSERT_EQ(applied.status, 0) << applied.err;
    std::string single;
    for (const auto& command :
         std::vector<std::vector<std::string>>{{"base", "--baud", "9600", "--font", "B", "--no-buzzer"},
                                               {"heat-time", "500"},
                                               {"blackmark", "enable"},
                                               {"wifi", "--ssid", "Shop", "--wpa", "wpa2", "--key", "s3cret"},
                                               {"sequence-number", "042A"}}) {
        std::vector<std::string> arguments{"--hex"};
        arguments.insert(arguments.end(), command.begin(), command.end());
        single += runKqtool(arguments).out;
    }
    // Must equal the five single commands' --hex output joined in profile order.
    EXPECT_EQ(applied.out, single);
    EXPECT_EQ(readFile(rawLog()), "") << "--hex sends nothing";
}

TEST_F(KqtoolApply, ARefusedProfileSendsNothingAndPointsAtTheFault) {
    const auto file = writeProfile(std::string{kProfile} + "  - heat-time: 5000\n");
    const auto applied = runKqtool({"apply", file, "--to", tcpTarget()});
    EXPECT_EQ(applied.status, 1);
    // The appended entry is the profile's seventh line, and column 16 is where 5000 starts in "  -
    // heat-time: 5000", counting from 1.
    EXPECT_EQ(applied.err, file + ":7:16: You input must be less than 800\n");
    EXPECT_EQ(applied.out, "");
    EXPECT_EQ(readFile(rawLog()), "");
}

TEST_F(KqtoolApply, ServesEveryPrinterAndReportsTheOneThatFailed) {
    const std::string absent = absentTarget();
    const auto applied = runKqtool({"apply", writeProfile(kProfile), "--to", tcpTarget(), "--to", absent});
    // Status 3 because one printer could not be reached, while the reachable one is still served.
    EXPECT_EQ(applied.status, 3) << applied.err;
    EXPECT_NE(applied.out.find(tcpTarget() + "  5/5     done\n"), std::string::npos) << applied.out;
    EXPECT_NE(applied.out.find(absent + "  0/5     failed: Set fail: Connection refused\n"),
              std::string::npos)
        << applied.out;
    // One delivery per command, in the profile's order.
    const std::string log = readFile(rawLog());
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 5) << log;
    // The first delivery is the base setting, the profile's first entry.
    EXPECT_TRUE(log.starts_with("1F 73 01 00 01 00 00 00 FF 00 01")) << log;
}

TEST_F(KqtoolApply, TheProfilesPrintersServeWhenNoneAreGivenAndJsonReportsEach) {
    const std::string absent = absentTarget();
    const auto file = writeProfile("printers: [" + tcpTarget() + ", " + absent +
                                   "]\nsettings:\n  - self-test\n  - heat-time: 300\n");
    const auto applied = runKqtool({"apply", file, "--json"});
    EXPECT_EQ(applied.status, 3);
    // Keys come in alphabetical order; the failed printer gains an error key and keeps sent at 0
    // of its 2 commands.
    EXPECT_EQ(applied.out, "[{\"commands\":2,\"ok\":true,\"sent\":2,\"target\":\"" + tcpTarget() +
                               "\"},{\"commands\":2,\"error\":\"Set fail: Connection refused\",\"ok\":false,"
                               "\"sent\":0,\"target\":\"" +
                               absent + "\"}]\n");
    // The command line's printers replace the profile's.
    const auto one = runKqtool({"apply", file, "--to", tcpTarget()});
    EXPECT_EQ(one.status, 0) << one.out << one.err;
    // Exit 2 when neither the profile nor --to names any printer.
    EXPECT_EQ(runKqtool({"apply", writeProfile("settings: [self-test]\n", "bare.yaml")}).status, 2)
        << "no printer at all is a usage error";
}

// A target is opened only when there is something to send.
TEST_F(KqtoolApply, AProfileWithoutSettingsLeavesAFileAsItWas) {
    const auto kept = dir_ / "kept.txt";
    std::ofstream(kept) << "hello\n";
    const auto applied =
        runKqtool({"apply", writeProfile("settings: []\n", "empty.yaml"), "--to", "file:" + kept.string()});
    EXPECT_EQ(applied.status, 0) << applied.err;
    // Opening a file target starts it afresh, as KqtoolFileTarget shows, so unchanged contents
    // prove it was never opened.
    EXPECT_EQ(readFile(kept), "hello\n");
}

}  // namespace
}  // namespace kq::test
