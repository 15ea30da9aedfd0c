// The parallel and USB channels on plain device nodes: a pty for a port that
// takes the bytes, /dev/full for one that refuses them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>

#include "connection/os_reason.h"
#include "connection/parallel_channel.h"
#include "connection/usb_channel.h"
#include "support/prerequisite.h"
#include "support/pty_pair.h"
#include "support/temp_dir.h"

namespace kq {
namespace {

using test::PtyPair;

const Bytes kCommand{0x1B, 0x40, 0x0A, 0x1D, 0x56, 0x00};

TEST(ParallelChannel, BytesArriveUnchanged) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    pty.makeRaw();
    ParallelChannel channel(pty.path() + ":");

    const Outcome outcome = channel.write(kCommand);
    EXPECT_TRUE(outcome.ok()) << outcome.reason;
    EXPECT_EQ(pty.read(kCommand.size()), kCommand);
}

TEST(UsbChannel, BytesArriveUnchanged) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    pty.makeRaw();
    UsbChannel channel(pty.path());

    const Outcome outcome = channel.write(kCommand);
    EXPECT_TRUE(outcome.ok()) << outcome.reason;
    EXPECT_EQ(pty.read(kCommand.size()), kCommand);
}

struct FailureCase {
    const char* name;
    std::function<std::unique_ptr<Channel>(const std::string&)> make;
    std::string path;
    const char* message;
    const char* reason;
};

class DeviceChannelFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(DeviceChannelFailure, ReportsTheStepAndTheSystemsReason) {
    const auto& c = GetParam();
    const Outcome outcome = c.make(c.path)->write(kCommand);
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.failure->key(), c.message);
    EXPECT_EQ(outcome.reason, c.reason);
    if (!c.path.starts_with("/dev/full")) {
        EXPECT_FALSE(std::filesystem::exists(c.path)) << "a missing device node must not be created";
    }
}

std::unique_ptr<Channel> parallel(const std::string& p) {
    return std::make_unique<ParallelChannel>(p);
}
std::unique_ptr<Channel> usb(const std::string& p) {
    return std::make_unique<UsbChannel>(p);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeviceChannelFailure,
                         ::testing::Values(FailureCase{"ParallelMissing", parallel, "/dev/kq-no-lp9",
                                                       "PO_GSTR_OPEN_LPT_FAIL", "No such file or directory"},
                                           FailureCase{"ParallelRefusing", parallel, "/dev/full",
                                                       "PO_GSTR_SET_FAIL", "No space left on device"},
                                           FailureCase{"UsbMissing", usb, "/dev/usb/kq-no-lp9",
                                                       "PO_GSTR_OPEN_USB_FAIL", "No such file or directory"},
                                           FailureCase{"UsbRefusing", usb, "/dev/full",
                                                       "PO_GSTR_WRITE_USB_FAIL", "No space left on device"}),
                         [](const ::testing::TestParamInfo<FailureCase>& param) {
                             return std::string{param.param.name};
                         });

TEST(UsbChannel, PrinterThatStopsTakingDataFailsAfterTheStallTimeOut) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    const Bytes big(4 * 1024 * 1024, 0x55);
    const Outcome outcome = UsbChannel(pty.path(), std::chrono::milliseconds{200}).write(big);
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.failure, MessageId{"PO_GSTR_WRITE_USB_FAIL"});
    EXPECT_EQ(outcome.reason, "the device took no data for 200 ms");
}

TEST(ParallelChannel, PortVanishingDuringTheWriteIsAFailure) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    const Bytes big(4 * 1024 * 1024, 0x55);
    ParallelChannel channel(pty.path());

    auto pending = std::async(std::launch::async, [&] { return channel.write(big); });
    ASSERT_FALSE(pty.read(1).empty()) << "the write never started";
    pty.closeMaster();
    const Outcome outcome = pending.get();

    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.failure, MessageId{"PO_GSTR_SET_FAIL"});
}

// Runs `channel` in a child process that has given up root, so a device node
// only root may write refuses it; returns the reason the child saw.
std::string reasonAsUnprivilegedUser(const std::function<Outcome()>& send) {
    int fds[2];
    if (::pipe(fds) != 0) return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        std::string reason = "could not drop root";
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) reason = send().reason;
        (void)!::write(fds[1], reason.data(), reason.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string reason;
    char buf[256];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        reason.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    return reason;
}

TEST(DeviceChannels, PermissionRefusalNamesTheGroupToJoin) {
    KQ_REQUIRE(::geteuid() == 0, "root, to run a child as an unprivileged user");
    test::TempDir dir;
    const auto node = dir / "lp0";
    { std::ofstream{node}; }
    std::filesystem::permissions(dir.path(),
                                 std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
    std::filesystem::permissions(node,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    EXPECT_EQ(reasonAsUnprivilegedUser([&] { return ParallelChannel(node.string()).write(kCommand); }),
              "Permission denied (join the group lp)");
    EXPECT_EQ(reasonAsUnprivilegedUser([&] { return UsbChannel(node.string()).write(kCommand); }),
              "Permission denied (join the group lp)");
    EXPECT_EQ(osReason(EACCES, kSerialGroup), "Permission denied (join the group dialout)");
}

}  // namespace
}  // namespace kq
