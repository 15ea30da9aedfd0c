/*
 * Runs kqtool apply against nine printers served by one kqsim process on loopback ports of the
 * system's choosing, plus a tenth address where nothing listens. SetUp starts kqsim and waits
 * until its stderr announces every port. It then writes the printer list and a three-setting
 * profile into the temp dir. The fleet test applies the profile with eight jobs and then with one,
 * and compares the reports and each printer's raw log between the two runs. A second test checks
 * that kqsim refuses unequal counts of --bind and --tcp-port.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "support/kqtool_run.h"
#include "support/loopback.h"
#include "support/paths.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace kq::test {
namespace {

// Nine printers in one kqsim process, and a tenth address nobody answers at.
class KqtoolApplyFleet : public ::testing::Test {
protected:
    // The number of '--tcp-port 0' pairs given to kqsim, which is also the count of listening
    // lines to wait for and of raw-N.log files to read.
    static constexpr std::size_t kPresent = 9;

    void SetUp() override {
        std::vector<std::string> arguments{"--bind", "127.0.0.1", "--raw-log", (dir_ / "raw.log").string()};
        // Port 0 lets the system pick; the real numbers are known only from kqsim's 'listening on'
        // lines.
        for (std::size_t i = 0; i < kPresent; ++i) arguments.insert(arguments.end(), {"--tcp-port", "0"});
        sim_ =
            std::make_unique<ChildProcess>(binDir() / "kqsim", arguments, dir_ / "sim.out", dir_ / "sim.err");
        // SetUp cannot go on until all nine ports are announced; on timeout, kqsim's stderr shows
        // why it did not come up.
        ASSERT_TRUE(eventually([&] { return listening().size() == kPresent; })) << readFile(dir_ / "sim.err");
        targets_ = listening();
        // The absent one sits in the middle, so printers after it must still be served.
        targets_.insert(targets_.begin() + 4, "tcp://127.0.0.1:" + std::to_string(freeLoopbackPort()));
        std::ofstream list(dir_ / "printers");
        list << "# the shop fleet\n";
        for (const auto& target : targets_) list << target << "\n";
        // Three settings, so each reachable printer gets three deliveries and its row reads 3/3.
        std::ofstream(dir_ / "shop.yaml") << "settings:\n"
                                             "  - base: {baud: 9600, no-cutter: true}\n"
                                             "  - heat-time: 450\n"
                                             "  - sequence-number: \"007B\"\n";
    }
    void TearDown() override {
        sim_->signal(SIGTERM);
        EXPECT_EQ(sim_->wait(), 0) << "kqsim did not stop cleanly";
    }

    // Rescans all of sim.err on every call, so the result follows the order in which kqsim printed
    // its lines; capture group 1 is host:port.
    std::vector<std::string> listening() const {
        std::vector<std::string> found;
        const std::string err = readFile(dir_ / "sim.err");
        static const std::regex line{"listening on (127\\.0\\.0\\.1:[0-9]+)"};
        for (std::sregex_iterator it{err.begin(), err.end(), line}, end; it != end; ++it)
            found.push_back("tcp://" + (*it)[1].str());
        return found;
    }
    // The printer index is 1-based: kqsim was given raw.log, and the logs read are raw-1.log to
    // raw-9.log.
    std::string rawLog(std::size_t printer) const {
        return readFile(dir_ / ("raw-" + std::to_string(printer) + ".log"));
    }
    RunResult apply(const std::string& jobs) {
        return runKqtool({"apply", (dir_ / "shop.yaml").string(), "--printers", (dir_ / "printers").string(),
                          "--jobs", jobs});
    }

    TempDir dir_;
    std::unique_ptr<ChildProcess> sim_;
    std::vector<std::string> targets_;
};

TEST_F(KqtoolApplyFleet, TenPrintersOneAbsentTheOthersDoneAndTheSameBytesWhateverTheJobs) {
    const auto wide = apply("8");
    // One unreachable printer makes the whole run exit 3, even though the nine others finish.
    EXPECT_EQ(wide.status, 3) << wide.err;
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        // Index 4 is the inserted absent address; the loop checks ten rows, 0 to 9.
        const bool absent = i == 4;
        const std::string row =
            targets_[i] + "  " + (absent ? "0/3     failed: Set fail: Connection refused" : "3/3     done");
        EXPECT_NE(wide.out.find(row + "\n"), std::string::npos) << row << "\n" << wide.out;
    }
    // Sized kPresent + 1 so logs index 1 to 9 directly; element 0 stays empty.
    std::vector<std::string> first(kPresent + 1);
    for (std::size_t p = 1; p <= kPresent; ++p) {
        first[p] = rawLog(p);
        EXPECT_EQ(std::count(first[p].begin(), first[p].end(), '\n'), 3)
            << "printer " << p << ": " << first[p];
    }
    EXPECT_EQ(first[1], first[kPresent]);

    const auto narrow = apply("1");
    EXPECT_EQ(narrow.status, 3);
    // The report must be identical with one job or eight, so rows follow list order, not
    // completion order.
    EXPECT_EQ(narrow.out, wide.out);
    // Logs append, so after the second run each holds the first run's three lines twice: one job
    // sent the same bytes as eight.
    for (std::size_t p = 1; p <= kPresent; ++p) EXPECT_EQ(rawLog(p), first[p] + first[p]) << "printer " << p;
    // Each printer keeps its own state and labels its lines.
    const std::string output = readFile(dir_ / "sim.out");
    EXPECT_NE(output.find("[" + targets_.back().substr(6) + "] "), std::string::npos) << output;
}

TEST(KqsimPrinterSet, RefusesMismatchedBindsAndPorts) {
    const auto run =
        runProgram(binDir() / "kqsim", {"--bind", "127.0.0.1", "--bind", "127.0.0.2", "--tcp-port", "0",
                                        "--tcp-port", "0", "--tcp-port", "0"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "kqsim: give one --bind, one --tcp-port, or as many of each\n");
}

}  // namespace
}  // namespace kq::test
