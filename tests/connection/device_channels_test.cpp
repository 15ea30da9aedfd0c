// The parallel and USB channels on plain device nodes: a pty for a port that
// takes the bytes, /dev/full for one that refuses them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <numeric>

#include "connection/io/os_reason.h"
#include "connection/io/parallel_channel.h"
#include "connection/io/usb_channel.h"
#include "support/one_page_fifo.h"
#include "support/prerequisite.h"
#include "support/pty_pair.h"
#include "support/temp_dir.h"

namespace kq {
namespace {

using test::OnePageFifo;
using test::PtyPair;
using namespace std::chrono_literals;

const Bytes kCommand{0x1B, 0x40, 0x0A, 0x1D, 0x56, 0x00};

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
    return std::make_unique<ParallelChannel>(p, 50ms);
}
std::unique_ptr<Channel> usb(const std::string& p) {
    return std::make_unique<UsbChannel>(p);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceChannelFailure,
    ::testing::Values(FailureCase{"ParallelMissing", parallel, "/dev/kq-no-lp9", "PO_GSTR_OPEN_LPT_FAIL",
                                  "No such file or directory"},
                      FailureCase{"ParallelRefusing", parallel, "/dev/full", "PO_GSTR_SET_FAIL",
                                  "the printer took no data for 50 ms (out of paper)"},
                      FailureCase{"UsbMissing", usb, "/dev/usb/kq-no-lp9", "PO_GSTR_OPEN_USB_FAIL",
                                  "No such file or directory"},
                      FailureCase{"UsbRefusing", usb, "/dev/full", "PO_GSTR_WRITE_USB_FAIL",
                                  "No space left on device"}),
    [](const ::testing::TestParamInfo<FailureCase>& param) { return std::string{param.param.name}; });

struct DeliveryCase {
    const char* name;
    std::function<std::unique_ptr<Channel>(const std::string&)> make;
    const char* suffix;  // a parallel port's name may end in ':' as older records write it
};

class DeviceChannelDelivery : public ::testing::TestWithParam<DeliveryCase> {};

TEST_P(DeviceChannelDelivery, BytesArriveUnchanged) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    pty.makeRaw();

    const Outcome outcome = GetParam().make(pty.path() + GetParam().suffix)->write(kCommand);
    EXPECT_TRUE(outcome.ok()) << outcome.reason;
    EXPECT_EQ(pty.read(kCommand.size()), kCommand);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeviceChannelDelivery,
                         ::testing::Values(DeliveryCase{"Parallel", parallel, ":"},
                                           DeliveryCase{"Usb", usb, ""}),
                         [](const ::testing::TestParamInfo<DeliveryCase>& param) {
                             return std::string{param.param.name};
                         });

TEST(UsbChannel, PrinterThatStopsTakingDataFailsAfterTheStallTimeOut) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    const Bytes big(4 * 1024 * 1024, 0x55);
    const Outcome outcome = UsbChannel(pty.path(), std::chrono::milliseconds{200}).write(big);
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.failure, MessageId{"PO_GSTR_WRITE_USB_FAIL"});
    EXPECT_EQ(outcome.reason, "the printer took no data for 200 ms");
}

// usblp takes a non-blocking write once the transfer is queued and cancels
// what is still in flight when the node is closed, so the channel may only
// close the node once it reports writable again, the last transfer done.
TEST(UsbChannel, ReturnsOnlyOnceThePrinterHasTakenEveryByte) {
    OnePageFifo fifo;
    ASSERT_TRUE(fifo.ok());
    // Several transfers, the last one large enough to take the reader a while.
    Bytes data(3 * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + 3000);
    std::iota(data.begin(), data.end(), std::uint8_t{0});
    auto taken = std::async(std::launch::async, [&] { return fifo.drainSlowly(data.size(), 256, 2ms); });

    const Outcome outcome = UsbChannel(fifo.path(), 5s).write(data);
    const int unread = fifo.unread();

    EXPECT_TRUE(outcome.ok()) << outcome.reason;
    EXPECT_EQ(unread, 0) << "the node was closed while the printer still had bytes to take";
    EXPECT_EQ(taken.get(), data);
}

struct UnfinishedTransfer {
    const char* name;
    bool readerLeaves;  // else the reader stays and never reads
    const char* reason;
};

class UsbUnfinishedTransfer : public ::testing::TestWithParam<UnfinishedTransfer> {};

TEST_P(UsbUnfinishedTransfer, IsAFailureNotASuccess) {
    const auto& c = GetParam();
    OnePageFifo fifo;
    ASSERT_TRUE(fifo.ok());
    UsbChannel channel(fifo.path(), 200ms);

    auto pending = std::async(std::launch::async, [&] { return channel.write(kCommand); });
    if (c.readerLeaves) {
        for (int i = 0; i < 200 && fifo.unread() < static_cast<int>(kCommand.size()); ++i)
            std::this_thread::sleep_for(10ms);
        fifo.closeReader();
    }
    const Outcome outcome = pending.get();

    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.failure, MessageId{"PO_GSTR_WRITE_USB_FAIL"});
    EXPECT_EQ(outcome.reason, c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UsbUnfinishedTransfer,
    ::testing::Values(UnfinishedTransfer{"NeverTaken", false, "the printer took no data for 200 ms"},
                      UnfinishedTransfer{"PrinterGone", true, "Input/output error"}),
    [](const ::testing::TestParamInfo<UnfinishedTransfer>& param) { return std::string{param.param.name}; });

// An off-line or paper-out printer on a blocking lp port held the sender for
// ever; a port that is never read stands for it.
TEST(ParallelChannel, PortThatNeverTakesTheDataFailsAfterTheStallLimit) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    const Bytes big(4 * 1024 * 1024, 0x55);
    ParallelChannel channel(pty.path(), 200ms);

    auto pending = std::async(std::launch::async, [&] { return channel.write(big); });
    if (pending.wait_for(10s) != std::future_status::ready) {
        ADD_FAILURE() << "the send did not give up";
        pty.closeMaster();  // lets the write end, so the test can
    }
    const Outcome outcome = pending.get();

    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.failure, MessageId{"PO_GSTR_SET_FAIL"});
    EXPECT_EQ(outcome.reason, "the printer took no data for 200 ms");
}

TEST(ParallelChannel, PortVanishingDuringTheWriteIsAFailure) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    const Bytes big(4 * 1024 * 1024, 0x55);
    ParallelChannel channel(pty.path(), 200ms);

    auto pending = std::async(std::launch::async, [&] { return channel.write(big); });
    ASSERT_FALSE(pty.read(1).empty()) << "the write never started";
    pty.closeMaster();
    const Outcome outcome = pending.get();

    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.failure, MessageId{"PO_GSTR_SET_FAIL"});
    // What the lp driver says of a printer off line, so it is waited out first.
    EXPECT_EQ(outcome.reason, "the printer took no data for 200 ms (off line or in error)");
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
