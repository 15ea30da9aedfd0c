// The connection doctor in situations the tests create: a node this user may
// not write, a pty another program holds open, a private cupsd's queues, TCP
// ports open and closed, a made-up sysfs with the USB printer.
#include <gtest/gtest.h>

#include <grp.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "status/io/connection_doctor.h"
#include "support/kqtool_run.h"
#include "support/loopback.h"
#include "support/prerequisite.h"
#include "support/private_cupsd.h"
#include "support/pty_pair.h"
#include "support/tcp_sink.h"

// posix_spawnp below hands the spawned program this process's environment.
extern char** environ;

namespace kq {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A new doctor for each call, with the options moved into it and the subject made from the kind,
// location and port.
std::vector<Finding> examine(ConnectionKind kind, const std::string& location, std::uint16_t port = 9100,
                             DoctorOptions options = {}) {
    return ConnectionDoctor(std::move(options))
        .examine({kind, location, port, subjectOf(kind, location, port)});
}

// The one finding whose text contains `part`; fails the test when none does.
Finding findingWith(const std::vector<Finding>& findings, const std::string& part) {
    // Returns the first finding that matches, in the order the doctor gave them.
    const auto found = std::ranges::find_if(
        findings, [&](const Finding& f) { return f.text.find(part) != std::string::npos; });
    // On a miss, the failure lists every finding, and an empty Finding comes back so that the
    // caller's checks fail instead of reading past the end.
    EXPECT_NE(found, findings.end()) << "no finding with '" << part << "' in:\n" << findingsText(findings);
    return found == findings.end() ? Finding{} : *found;
}

// kqtool run by the unprivileged user nobody, without supplementary groups;
// gives what it printed.
std::string kqtoolAsNobody(const std::vector<std::string>& arguments) {
    // Only standard output is captured through this pipe; standard error keeps going to the test's
    // own output.
    int out[2];
    if (::pipe(out) != 0) return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        // The groups and the gid are dropped before the uid, since once the process runs as nobody
        // (65534) it can no longer change them. 126 marks a failure to drop them.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(126);
        // execv takes non-const char*, so the strings are cast; they stay alive until execv
        // replaces the process.
        const std::string program = (test::binDir() / "kqtool").string();
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        // execv needs a null pointer to end the argument list.
        argv.push_back(nullptr);
        ::setenv("LC_ALL", "C.UTF-8", 1);
        ::setenv("LANGUAGE", "", 1);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    // Reading ends at end of file, which the parent only sees because it closed its own write end
    // above and the child's copy goes away when the child exits.
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    ::waitpid(child, nullptr, 0);
    // A failed pipe returns the text "pipe failed", which then shows in the failing expectation.
    return text;
}

TEST(Doctor, ANodeThisUserMayNotWriteNamesTheGroupToJoin) {
    // Switching to nobody needs root, so without it the test is skipped.
    KQ_REQUIRE(::geteuid() == 0, "root, to run kqtool as an unprivileged user");
    const group* lp = ::getgrnam("lp");
    KQ_REQUIRE(lp != nullptr, "the group lp");
    // The pty is given the owner, group and mode of a parallel port node: root:lp, 0660, shown as
    // crw-rw----.
    test::PtyPair pty;  // stands for /dev/lp0: root:lp, 0660
    ASSERT_TRUE(pty.ok());
    ASSERT_EQ(::chown(pty.path().c_str(), 0, lp->gr_gid), 0);
    ASSERT_EQ(::chmod(pty.path().c_str(), 0660), 0);

    // Run as nobody without supplementary groups, kqtool cannot write the node, which is the case
    // whose fix is usermod.
    const std::string out = kqtoolAsNobody({"--to", "parallel:" + pty.path(), "doctor"});
    EXPECT_NE(
        out.find(
            "parallel:" + pty.path() + ": problem: " + pty.path() +
            " (crw-rw---- root:lp) cannot be opened for writing by nobody. nobody is not in the group lp. "
            "Fix: sudo usermod -aG lp nobody, then log out and in again\n"),
        std::string::npos)
        << out;
}

// The spawned sleep opens the pty as its standard input; O_NOCTTY keeps the pty from becoming its
// controlling terminal.
TEST(Doctor, APtyHeldOpenByAnotherProgramNamesIt) {
    test::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    // A program with the port as its standard input, as a terminal program would hold it.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, pty.path().c_str(), O_RDWR | O_NOCTTY, 0);
    pid_t holder = 0;
    char sleepProgram[] = "sleep";
    char seconds[] = "30";
    char* argv[] = {sleepProgram, seconds, nullptr};
    ASSERT_EQ(::posix_spawnp(&holder, "sleep", &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    const std::string pid = std::to_string(holder);
    std::vector<Finding> findings;
    // The doctor is asked again until the holder shows, since sleep may not have opened the pty
    // yet when posix_spawnp returns.
    EXPECT_TRUE(test::eventually([&] {
        findings = examine(ConnectionKind::Serial, pty.path());
        return std::ranges::any_of(
            findings, [](const Finding& f) { return f.text.find("held open") != std::string::npos; });
    })) << findingsText(findings);
    const Finding busy = findingWith(findings, "held open");
    EXPECT_EQ(busy.verdict, Verdict::Problem);
    // The holder is named by its program name and pid.
    EXPECT_EQ(busy.text, pty.path() + " is held open by sleep (process " + pid + ").");
    EXPECT_EQ(busy.fix, "close sleep, or: kill " + pid);

    ::kill(holder, SIGTERM);
    ::waitpid(holder, nullptr, 0);
    // Other users' processes are visible to root only: then "nobody" is a verdict.
    if (::geteuid() == 0) {
        // Once sleep has gone, root sees every process, so no holder is an Ok verdict and not just
        // a note.
        EXPECT_EQ(findingWith(examine(ConnectionKind::Serial, pty.path()), "No other program").verdict,
                  Verdict::Ok);
    }
}

// A listener on loopback gives an open port; freeLoopbackPort gives one on which nothing listens,
// so the connection is refused.
TEST(Doctor, NetworkPortOpenOrClosedAndTheRouteThroughLoopback) {
    test::LoopbackListener listener;
    const auto open = examine(ConnectionKind::Network, "127.0.0.1", listener.port());
    EXPECT_EQ(findingWith(open, "The route").text, "The route to 127.0.0.1 leaves from 127.0.0.1 on lo.");
    EXPECT_EQ(findingWith(open, "accepts").verdict, Verdict::Ok);
    EXPECT_FALSE(anyProblem(open));

    const auto port = test::freeLoopbackPort();
    const auto closed = examine(ConnectionKind::Network, "127.0.0.1", port);
    const Finding refused = findingWith(closed, "refuses");
    EXPECT_EQ(refused.verdict, Verdict::Problem);
    // The subject holds the scheme, host and port.
    EXPECT_EQ(refused.subject, "tcp://127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(refused.fix, "check the address on the printer's self-test page, or: kqtool discover");
}

// A minimal sysfs tree is built under the temporary directory: the device carries the vendor and
// product IDs, its interface carries class 07 (USB printer) and an lp3 node, and one symlink lists
// the device on the bus while another binds the interface to usblp.
TEST(Doctor, UsbPrinterInSysfsWithItsDriverAndRule) {
    test::TempDir dir;
    const fs::path device = dir / "sys/devices/pci0000:00/usb1/1-4";
    fs::create_directories(device / "1-4:1.0/usbmisc/lp3");
    fs::create_directories(dir / "sys/bus/usb/devices");
    fs::create_directories(dir / "sys/bus/usb/drivers/usblp");
    std::ofstream(device / "idVendor") << "0fe6\n";
    std::ofstream(device / "idProduct") << "811e\n";
    std::ofstream(device / "1-4:1.0/bInterfaceClass") << "07\n";
    fs::create_directory_symlink(device, dir / "sys/bus/usb/devices/1-4");
    fs::create_directory_symlink(dir / "sys/bus/usb/drivers/usblp", device / "1-4:1.0/driver");
    fs::create_directories(dir / "rules");
    // This rule names another vendor and must not be taken for the printer's rule.
    std::ofstream(dir / "rules/50-other.rules") << "SUBSYSTEM==\"usb\", ATTRS{idVendor}==\"1234\"\n";
    std::ofstream(dir / "rules/60-printer.rules")
        << "ATTRS{idVendor}==\"0FE6\", ATTRS{idProduct}==\"811E\"\n";

    // The first rule directory does not exist and is passed over; the match in the second one is
    // found although the rule writes the IDs in upper case.
    DoctorOptions options{.sys = dir / "sys", .udevRuleDirs = {dir / "nowhere", dir / "rules"}};
    const auto served = examine(ConnectionKind::Usb, "", 9100, options);
    EXPECT_EQ(findingWith(served, "usblp").text,
              "The usblp driver serves the printer interface 1-4:1.0 (/dev/usb/lp3).");
    EXPECT_EQ(findingWith(served, "udev rule").text,
              "The udev rule " + (dir / "rules/60-printer.rules").string() + " gives access to the printer.");
    EXPECT_FALSE(anyProblem(served)) << findingsText(served);

    // Removing the driver link and the matching rule turns the driver finding into one with the
    // modprobe fix and the rule finding into a Note.
    fs::remove(device / "1-4:1.0/driver");
    fs::remove(dir / "rules/60-printer.rules");
    const auto unserved = examine(ConnectionKind::Usb, "", 9100, options);
    EXPECT_EQ(findingWith(unserved, "No driver").fix, "sudo modprobe usblp");
    EXPECT_EQ(findingWith(unserved, "No udev rule").verdict, Verdict::Note);
}

// One private cupsd serves every test in the suite, with three queues on a TCP sink: kq_raw is
// raw, kq_off is disabled and rejects jobs, and kq_driver uses a generic PPD driver.
class DoctorCups : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Without the prerequisites nothing is started and started_ stays false; SetUp then skips
        // each test.
        if (!test::PrivateCupsd::available()) return;
        sink_ = new test::TcpSink;
        cupsd_ = new test::PrivateCupsd;
        const std::string port = std::to_string(sink_->port());
        // The chain stops at the first step that fails, and started_ records whether all of them
        // succeeded.
        started_ = cupsd_->start() && cupsd_->addRawQueue("kq_raw", sink_->port()) &&
                   cupsd_->addRawQueue("kq_off", sink_->port()) && cupsd_->run("cupsdisable kq_off") &&
                   cupsd_->run("cupsreject kq_off") &&
                   cupsd_->run(std::string{test::PrivateCupsd::kAdmin} +
                               " -p kq_driver -E -v socket://127.0.0.1:" + port +
                               " -m drv:///sample.drv/generic.ppd");
    }
    static void TearDownTestSuite() {
        // The cupsd is deleted before the sink whose port its queues use.
        delete cupsd_;
        delete sink_;
        cupsd_ = nullptr;
        sink_ = nullptr;
    }
    void SetUp() override {
        KQ_REQUIRE(test::PrivateCupsd::available(), "root, cupsd and lpadmin (packages cups, cups-client)");
        // With the prerequisites present, a cupsd that did not start fails the test rather than
        // skipping it.
        ASSERT_TRUE(started_) << "the private cupsd did not come up";
    }

    static test::TcpSink* sink_;
    static test::PrivateCupsd* cupsd_;
    static bool started_;
};

test::TcpSink* DoctorCups::sink_ = nullptr;
test::PrivateCupsd* DoctorCups::cupsd_ = nullptr;
bool DoctorCups::started_ = false;

// A raw queue that is enabled and accepting gives no Problem at all.
TEST_F(DoctorCups, ARawQueueThatIsEnabledAndAcceptingIsFine) {
    const auto findings = examine(ConnectionKind::Spooler, "kq_raw");
    EXPECT_FALSE(anyProblem(findings)) << findingsText(findings);
    EXPECT_EQ(findingWith(findings, "raw queue").verdict, Verdict::Ok);
}

TEST_F(DoctorCups, ADisabledRejectingQueueSaysBothWithTheirCommands) {
    const auto findings = examine(ConnectionKind::Spooler, "kq_off");
    EXPECT_EQ(findingWith(findings, "is disabled").fix, "sudo cupsenable kq_off");
    EXPECT_EQ(findingWith(findings, "rejects jobs").fix, "sudo cupsaccept kq_off");
}

// kq_none is never created, so it stands for a queue name CUPS does not know.
TEST_F(DoctorCups, AQueueWithADriverOrNoQueueAtAll) {
    const Finding driver = findingWith(examine(ConnectionKind::Spooler, "kq_driver"), "has a driver");
    EXPECT_EQ(driver.verdict, Verdict::Problem);
    EXPECT_NE(
        driver.fix.find("sudo lpadmin -x kq_driver && sudo lpadmin -p kq_driver -E -v socket://127.0.0.1:"),
        std::string::npos)
        << driver.fix;
    EXPECT_EQ(findingWith(examine(ConnectionKind::Spooler, "kq_none"), "no CUPS queue").verdict,
              Verdict::Problem);
}

// kqtool doctor exits with 3 when any finding is a problem, 0 when none is, and 2 for a target it
// cannot parse.
TEST(DoctorCommand, ProblemsExitThreeAndJsonListsEveryFinding) {
    const auto port = std::to_string(test::freeLoopbackPort());
    const auto text = test::runKqtool({"--to", "tcp://127.0.0.1:" + port, "doctor"});
    EXPECT_EQ(text.status, 3);
    EXPECT_NE(
        text.out.find("tcp://127.0.0.1:" + port + ": problem: 127.0.0.1 refuses connections on port " + port),
        std::string::npos)
        << text.out;
    test::LoopbackListener listener;
    const auto json =
        test::runKqtool({"--to", "tcp://127.0.0.1:" + std::to_string(listener.port()), "doctor", "--json"});
    EXPECT_EQ(json.status, 0);
    // With --json, the Ok verdict shows as a JSON field.
    EXPECT_NE(json.out.find("\"verdict\":\"ok\""), std::string::npos) << json.out;
    EXPECT_EQ(test::runKqtool({"--to", "bogus:x", "doctor"}).status, 2);
}

}  // namespace
}  // namespace kq
