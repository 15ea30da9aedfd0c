/*
 * Checks kqtool's basic commands end to end. Bytes go over TCP into the kqsim fixture, and the
 * test checks kqsim's raw log, decoded output and JSON state; --hex prints a command instead of
 * sending it. The tests without kqsim cover three things. First, the file target. Second, that
 * refused commands and usage errors leave any target untouched. Third, the message table and the
 * exit statuses: 0 success, 1 a refused value, 2 a usage error, 3 a channel failure, also shown in
 * the user's language.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <QJsonDocument>
#include <QJsonObject>

#include "kq_version.h"
#include "kqsim_fixture.h"
#include "support/loopback.h"

namespace kq::test {
namespace {

// base with no options: an 11-byte 1F 73 block, then 1F 72 00 and 1F 74 00, 17 bytes in all, which
// is the size KqtoolFileTarget expects.
constexpr const char* kDefaultBase = "1F 73 02 00 00 00 00 00 FF 00 00 1F 72 00 1F 74 00";

using KqtoolToKqsim = KqsimFixture;

TEST_F(KqtoolToKqsim, BaseAndSelfTestArriveByteForByteAndAreDecoded) {
    const auto base = runKqtool({"--to", tcpTarget(), "base"});
    EXPECT_EQ(base.status, 0) << base.err;
    // A successful send prints nothing on either stream.
    EXPECT_EQ(base.out, "");
    EXPECT_EQ(base.err, "");
    // A host name works too.
    const auto selfTest = runKqtool({"--to", "tcp://localhost:" + std::to_string(port_), "self-test"});
    EXPECT_EQ(selfTest.status, 0) << selfTest.err;

    // kqtool returns after kqsim closed the connection, and kqsim records a
    // delivery before it closes.
    EXPECT_EQ(readFile(rawLog()), std::string{kDefaultBase} + "\n12 54\n");
    // One decoded line per setting: base gives three lines and self-test one.
    EXPECT_EQ(simOutput(),
              "base settings: code page 0xFF CHINESE, baud 19200, parity None, font Font-A, density Normal, "
              "48 chars/line, buzzer on, drawer on, cutter on\n"
              "auto reprint: off\n"
              "buzzer after print: off\n"
              "self-test page printed\n");
    const auto state = QJsonDocument::fromJson(QByteArray::fromStdString(readFile(statePath()))).object();
    // 0xFF is byte 8 of kDefaultBase, counting from 0.
    EXPECT_EQ(state["base"].toObject()["codePage"].toInt(), 0xFF);
    EXPECT_EQ(state["counters"].toObject()["selfTestPages"].toInt(), 1);
}

TEST_F(KqtoolToKqsim, AConnectionWithoutBytesLogsAnEmptyLine) {
    // A bare socket that sends no bytes: shutdown with SHUT_WR ends the delivery empty, and kqsim
    // still logs a line for it.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    auto address = LoopbackListener::loopback(static_cast<std::uint16_t>(port_));
    ASSERT_EQ(::connect(fd, LoopbackListener::asSockaddr(&address), sizeof address), 0);
    ::shutdown(fd, SHUT_WR);
    char byte = 0;
    // Reading the log only after the close keeps the check from racing kqsim's write.
    EXPECT_EQ(::recv(fd, &byte, 1, 0), 0);  // kqsim closes after the delivery
    ::close(fd);
    EXPECT_EQ(readFile(rawLog()), "\n");
}

TEST(KqtoolHex, PrintsTheCommandWithTheOptionsApplied) {
    struct Case {
        std::vector<std::string> arguments;
        std::string line;
    };
    // Options may follow the command and --hex may come last; --code-page reads 0x as hex, plain
    // digits as decimal and a leading 0 as octal, so 010 gives 0A.
    const std::vector<Case> cases{
        {{"--hex", "base"}, kDefaultBase},
        {{"--hex", "base", "--baud", "115200", "--parity", "even", "--font", "C", "--density", "dark",
          "--chars", "40", "--no-buzzer", "--no-drawer", "--no-cutter", "--buzzer-after-print",
          "--auto-reprint"},
         "1F 73 05 01 01 01 01 01 FF 02 02 1F 72 01 1F 74 01"},
        {{"base", "--code-page", "0x31", "--hex"}, "1F 73 02 00 00 00 00 00 31 00 00 1F 72 00 1F 74 00"},
        {{"--hex", "base", "--code-page", "15"}, "1F 73 02 00 00 00 00 00 0F 00 00 1F 72 00 1F 74 00"},
        {{"--hex", "base", "--code-page", "010"}, "1F 73 02 00 00 00 00 00 0A 00 00 1F 72 00 1F 74 00"},
        {{"--hex", "self-test"}, "12 54"},
    };
    for (const auto& c : cases) {
        const auto run = runKqtool(c.arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        // Failures are labelled with the last argument to tell the cases apart.
        EXPECT_EQ(run.out, c.line + "\n") << c.arguments.back();
    }
}

TEST(KqtoolFileTarget, EachRunStartsTheFileAfreshAndAppendsItsSends) {
    TempDir dir;
    const auto file = dir / "capture.bin";
    // The file is truncated on open: base leaves 17 bytes, then self-test replaces them with its
    // 2.
    ASSERT_EQ(runKqtool({"--to", "file:" + file.string(), "base"}).status, 0);
    EXPECT_EQ(readFile(file).size(), 17U);
    const auto second = runKqtool({"--to", "file:" + file.string(), "self-test"});
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(readFile(file), std::string("\x12\x54"));
}

// The target is opened only once there is something to send: a refused
// command or a usage error leaves a file as it was, and gives its own exit
// status whatever the target (no USB search, no port opened first).
TEST(KqtoolTargets, ARefusedCommandLeavesTheTargetUntouched) {
    TempDir dir;
    const auto file = dir / "kept.txt";
    struct Case {
        std::vector<std::string> command;
        int status;
        std::string errorText;
    };
    // heat-time 99999 and wifi without an SSID are refused values (status 1); the extra blackmark
    // argument is a usage error (status 2).
    const std::vector<Case> cases{
        {{"heat-time", "99999"}, 1, "You input must be less than 800\n"},
        {{"wifi"}, 1, "SSID is empty,please input SSID\n"},
        {{"blackmark", "enable", "5"}, 2, "only length, width"},
    };
    // Tried with a file, a USB search and a missing serial port; none may be opened, so the status
    // is never the channel failure 3.
    for (const std::string& target :
         {"file:" + file.string(), std::string{"usb"}, std::string{"serial:/dev/kq-no-such-port"}}) {
        for (const auto& c : cases) {
            // Rewritten before each case so one case's damage cannot hide in the next.
            std::ofstream(file) << "hello\n";
            std::vector<std::string> arguments{"--to", target};
            arguments.insert(arguments.end(), c.command.begin(), c.command.end());
            const auto run = runKqtool(arguments);
            EXPECT_EQ(run.status, c.status) << target << " " << c.command.front() << "\n" << run.err;
            EXPECT_NE(run.err.find(c.errorText), std::string::npos) << target << "\n" << run.err;
            EXPECT_EQ(readFile(file), "hello\n") << target << " " << c.command.front();
        }
    }
}

TEST(KqtoolMessages, PrintsTheBuiltInEnglishTableInOrder) {
    const auto run = runKqtool({"messages"});
    EXPECT_EQ(run.status, 0);
    // The expected table is a file in the source tree, compared whole.
    EXPECT_EQ(run.out, readFile(sourceDir() / "tests/catalog/english_table.tsv"));
}

TEST(KqtoolExitStatus, RefusalsUsageErrorsAndChannelFailuresHaveTheirOwnStatus) {
    // A port that was free when asked, so the connect is refused and gives status 3.
    const std::string refused = "tcp://127.0.0.1:" + std::to_string(freeLoopbackPort());
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string errorText;  // part of stderr
    };
    // An empty errorText checks only the status, since find("") always matches; port 99999 is
    // outside the 16-bit range and is a usage error.
    const std::vector<Case> cases{
        {{"--hex", "heat-time", "200"}, 1, "You input must be bigger than 300\n"},
        {{}, 2, ""},
        {{"no-such-command"}, 2, ""},
        {{"base", "--baud", "1234"}, 2, "1234"},
        {{"--hex", "base", "--baud", "2"}, 2, "2 is not one of"},  // a list position is not a speed
        {{"--hex", "base", "--code-page", "0x0B"}, 2, "0x0B"},
        {{"--hex", "base", "--code-page", "twelve"}, 2, "twelve"},
        {{"--hex", "--to", "file:/dev/null", "base"}, 2, ""},
        {{"base"}, 2, "--to"},
        {{"--to", "telnet://printer", "base"}, 2, "telnet://printer"},
        {{"--to", "tcp://127.0.0.1:99999", "base"}, 2, "port"},
        // Text after a blank is no part of an address: nothing goes to 127.0.0.1.
        {{"--to", "tcp://127.0.0.1 junk:" + refused.substr(refused.rfind(':') + 1), "base"}, 2, "tcp://"},
        {{"--to", "serial:/dev/kq-no-such-port?baud=bogus", "base"}, 2, "baud=bogus"},
        {{"--to", refused, "base"}, 3, "Set fail: Connection refused\n"},
        {{"--to", "file:/no/such/dir/x", "base"}, 3, "Set fail: No such file or directory\n"},
        {{"--to", "usb", "code-pages"}, 0, ""},  // sends nothing, so the target is not opened
        {{"--help"}, 0, ""},
        {{"--version"}, 0, ""},
    };
    for (const auto& c : cases) {
        const auto run = runKqtool(c.arguments);
        std::string shown;
        for (const auto& a : c.arguments) shown += a + " ";
        EXPECT_EQ(run.status, c.status) << shown << "\n" << run.err;
        EXPECT_NE(run.err.find(c.errorText), std::string::npos) << shown << "\n" << run.err;
    }
    // KQ_VERSION is a string literal pasted into the expected text.
    EXPECT_EQ(runKqtool({"--version"}).out, "kqtool " KQ_VERSION "\n");
}

TEST(KqtoolExitStatus, ChannelFailuresAreShownInTheUsersLanguage) {
    const std::string refused = "tcp://127.0.0.1:" + std::to_string(freeLoopbackPort());
    // The second argument sets the child's environment; LANGUAGE=zh_CN selects the Chinese
    // messages.
    const auto run = runKqtool({"--to", refused, "self-test"}, {"LC_ALL=C.UTF-8", "LANGUAGE=zh_CN"});
    EXPECT_EQ(run.status, 3);
    // stderr must start with the translated text, not the English "Set fail".
    EXPECT_EQ(run.err.rfind("设置失败", 0), 0U) << run.err;
}

}  // namespace
}  // namespace kq::test
