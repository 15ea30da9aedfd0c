// kqtool against targets that fail for real: a print queue changed between
// listing and sending, a file target on a full file system, a print server
// library that cannot be loaded. Each ends with
// the failing step and the system's reason, exit 3, and nothing reported as
// sent that did not go out; or, for a stopped queue, with the job held and
// delivered once the queue runs again.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/kqtool_run.h"
#include "support/prerequisite.h"
#include "support/private_cupsd.h"
#include "support/tcp_sink.h"
#include "support/temp_dir.h"

namespace kq::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const Bytes kSelfTest{0x12, 0x54};

class KqtoolQueueChanged : public ::testing::Test {
protected:
    void SetUp() override {
        KQ_REQUIRE(PrivateCupsd::available(), "root, cupsd and lpadmin (packages cups, cups-client)");
        ASSERT_TRUE(cupsd.start());
        ASSERT_TRUE(cupsd.addRawQueue("kq_queue", sink.port()));
        // Listed as a target while it is fine...
        const auto ports = runKqtool({"ports"});
        ASSERT_NE(ports.out.find("cups:kq_queue\n"), std::string::npos) << ports.out << ports.err;
    }
    TcpSink sink;
    PrivateCupsd cupsd;
};

TEST_F(KqtoolQueueChanged, DeletedQueueCannotBeOpened) {
    ASSERT_TRUE(cupsd.run("/usr/sbin/lpadmin -x kq_queue"));
    const auto run = runKqtool({"--to", "cups:kq_queue", "self-test"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "Open printer fail: The printer or class does not exist.\n");
}

TEST_F(KqtoolQueueChanged, RejectingQueueRefusesTheJob) {
    ASSERT_TRUE(cupsd.run("cupsreject kq_queue"));
    const auto run = runKqtool({"--to", "cups:kq_queue", "self-test"});
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(run.err.starts_with("Start doc fail: ")) << run.err;
}

// A stopped queue takes the job and holds it: the send succeeds, and the
// bytes reach the printer once the queue is started again, none lost.
TEST_F(KqtoolQueueChanged, StoppedQueueHoldsTheJobUntilItRunsAgain) {
    ASSERT_TRUE(cupsd.run("cupsdisable kq_queue"));
    const auto run = runKqtool({"--to", "cups:kq_queue", "self-test"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(sink.waitFor(1, 500ms).empty()) << "a stopped queue printed";
    ASSERT_TRUE(cupsd.run("cupsenable kq_queue"));
    EXPECT_EQ(sink.waitFor(kSelfTest.size(), 30s), kSelfTest);
}

// A small tmpfs of the test's own, filled to the last byte.
class FullFileSystem {
public:
    FullFileSystem() {
        if (::mount("tmpfs", dir_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
            error_ = std::strerror(errno);
            return;
        }
        mounted_ = true;
        std::ofstream filler{dir_ / "filler", std::ios::binary};
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    ~FullFileSystem() {
        if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
    }
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& error() const { return error_; }
    fs::path operator/(const fs::path& sub) const { return dir_ / sub; }

private:
    TempDir dir_;
    bool mounted_ = false;
    std::string error_;
};

TEST(KqtoolFileTargetFull, AFullFileSystemIsAChannelFailureWithTheReason) {
    KQ_REQUIRE(::geteuid() == 0, "root (the test mounts a small tmpfs)");
    FullFileSystem full;
    ASSERT_TRUE(full.mounted()) << full.error();

    const auto run = runKqtool({"--to", "file:" + (full / "job.bin").string(), "base"});
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(run.err, "Set fail: No space left on device\n");
    EXPECT_EQ(fs::file_size(full / "job.bin"), 0U) << "a part of the command was left behind";
}

// The print server library is opened only when a queue is used. A broken
// copy found first on the library path cannot be loaded, as on a machine
// without it: every queue command fails with the loader's reason and nothing
// crashes.
TEST(KqtoolWithoutCupsLibrary, QueueCommandsFailWithTheLoadersReason) {
    TempDir libraries;
    std::ofstream{libraries / "libcups.so.2"} << "not a library\n";
    const std::vector<std::string> environment{"LD_LIBRARY_PATH=" + libraries.path().string()};
    const std::string reason =
        "libcups.so.2 cannot be loaded: " + (libraries / "libcups.so.2").string() + ": file too short";

    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"ports"}, reason + "\n"},
        {{"--to", "cups:receipt", "self-test"}, "Open printer fail: " + reason + "\n"},
    };
    for (const auto& c : cases) {
        const auto run = runKqtool(c.arguments, environment);
        EXPECT_EQ(run.status, 3) << c.arguments.front();
        EXPECT_EQ(run.err, c.err);
    }

    // The doctor, for the queue and for every local printer, says the library
    // is missing and how to install it, not that the server needs starting.
    const std::vector<std::string> doctors[] = {{"--to", "cups:receipt", "doctor"}, {"doctor"}};
    for (const auto& arguments : doctors) {
        const auto doctor = runKqtool(arguments, environment);
        EXPECT_EQ(doctor.status, 3) << arguments.front();
        EXPECT_NE(doctor.out.find(": problem: CUPS queues cannot be used: the CUPS client library is missing "
                                  "or broken (" +
                                  reason + "). Fix: sudo apt install libcups2\n"),
                  std::string::npos)
            << doctor.out << doctor.err;
        EXPECT_EQ(doctor.out.find("systemctl start cups"), std::string::npos) << doctor.out;
    }
}

}  // namespace
}  // namespace kq::test
