// kqtool through the local channels: a pty as serial and parallel port, a
// udev testbed for the USB printer, a private cupsd for the spooler.
#include "support/usb_testbed.h"  // glib first: Qt defines "signals"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "connection/io/line_settings_io.h"
#include "support/kqtool_run.h"
#include "support/loopback.h"
#include "support/paths.h"
#include "support/prerequisite.h"
#include "support/private_cupsd.h"
#include "support/process.h"
#include "support/pty_pair.h"
#include "support/read_arrived.h"
#include "support/tcp_sink.h"

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// The self-test bytes, the shortest command; each channel test checks that these arrive.
const Bytes kSelfTest{0x12, 0x54};

TEST(KqtoolSerialTarget, QuerySettingsAreAppliedAndTheRestKept) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    // The slave's line settings before the run, so that only the query's baud and stop bits may
    // differ afterwards.
    const auto before = readLineSettings(pty.slave());
    ASSERT_TRUE(before.has_value());

    // Query parameters after ? set line settings, and the ones not named keep their current value.
    const auto run = runKqtool({"--to", "serial:" + pty.path() + "?baud=19200&stop=2", "self-test"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(pty.read(kSelfTest.size()), kSelfTest);

    LineSettings expected = *before;
    expected.baud = 19200;
    expected.stopBits = StopBits::Two;
    // Every other field must keep its value from before the run.
    EXPECT_EQ(readLineSettings(pty.slave()), expected);
}

TEST(KqtoolSerialTarget, RefusesBadSettingsAndMissingPorts) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    // Each query has a bad value or an unknown key, and all are usage errors (2), so the port is
    // not opened.
    for (const char* query :
         {"?baud=12345", "?data=9", "?parity=mark", "?stop=3", "?flow=rts", "?speed=9600"}) {
        const auto run = runKqtool({"--to", "serial:" + pty.path() + query, "self-test"});
        EXPECT_EQ(run.status, 2) << query;
    }
    const auto missing = runKqtool({"--to", "serial:/dev/kq-no-such-port", "self-test"});
    EXPECT_EQ(missing.status, 3);
    // A missing device is a channel failure (3) naming the failing step and the system's reason.
    EXPECT_EQ(missing.err, "Open com fail: No such file or directory\n");
    // None of these runs may have written to the pty, so a 100 ms read stays empty.
    EXPECT_TRUE(pty.read(1, 100ms).empty());
}

TEST(KqtoolParallelTarget, BytesArrive) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    // Raw mode, so the pty passes the two bytes through unchanged.
    pty.makeRaw();
    const auto run = runKqtool({"--to", "parallel:" + pty.path(), "self-test"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(pty.read(kSelfTest.size()), kSelfTest);

    const auto missing = runKqtool({"--to", "parallel:/dev/kq-no-lp", "self-test"});
    EXPECT_EQ(missing.status, 3);
    EXPECT_EQ(missing.err, "Open lpt fail: No such file or directory\n");
}

class KqtoolUsbTarget : public ::testing::Test {
protected:
    // kqtool looks at the testbed through the preload library.
    RunResult kqtoolInTestbed(const std::vector<std::string>& arguments) {
        // Each run gets the preload library and the testbed root in its environment.
        return runKqtool(arguments,
                         {"LD_PRELOAD=" + UsbTestbed::preloadValue(), "UMOCKDEV_DIR=" + bed.rootDir()});
    }
    UsbTestbed bed;
};

TEST_F(KqtoolUsbTarget, FirstMatchingPrinterGetsTheBytes) {
    // The last argument picks the lpN device: 1-2 becomes /dev/usb/lp1, as the reads below show.
    ASSERT_FALSE(bed.addPrinter("1-1", "04b8", "0202", 0).empty()) << bed.lastError();
    ASSERT_FALSE(bed.addPrinter("1-2", "0fe6", "811e", 1).empty()) << bed.lastError();

    const auto run = kqtoolInTestbed({"--to", "usb", "self-test"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The bytes must reach lp1, the 0fe6:811e printer, not lp0.
    EXPECT_EQ(readArrived(bed.deviceFd("/dev/usb/lp1"), kSelfTest.size(), 5s), kSelfTest);

    // usb:/dev/usb/lp1 names the device directly instead of searching.
    const auto named = kqtoolInTestbed({"--to", "usb:/dev/usb/lp1", "self-test"});
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(readArrived(bed.deviceFd("/dev/usb/lp1"), kSelfTest.size(), 5s), kSelfTest);
}

TEST_F(KqtoolUsbTarget, NoMatchingPrinterIsAChannelFailure) {
    // Only the 04b8 printer exists, so the usb search finds no match and the run exits 3.
    ASSERT_FALSE(bed.addPrinter("1-1", "04b8", "0202", 0).empty()) << bed.lastError();
    const auto run = kqtoolInTestbed({"--to", "usb", "self-test"});
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(run.err.starts_with("Open usb printer fail")) << run.err;
}

class KqtoolCupsTarget : public ::testing::Test {
protected:
    void SetUp() override {
        // Skips when cupsd cannot run here; the text says what is needed.
        KQ_REQUIRE(PrivateCupsd::available(), "root, cupsd and lpadmin (packages cups, cups-client)");
        ASSERT_TRUE(cupsd.start());
        // Jobs for the raw queue kq_raw go to the TCP sink, where the test reads what a printer
        // would receive.
        ASSERT_TRUE(cupsd.addRawQueue("kq_raw", sink.port()));
    }
    TcpSink sink;
    PrivateCupsd cupsd;
};

TEST_F(KqtoolCupsTarget, RawJobReachesTheQueuesPrinter) {
    const auto run = runKqtool({"--to", "cups:kq_raw", "self-test"});
    EXPECT_EQ(run.status, 0) << run.err;
    // A job passes through the spooler first, hence the 30 s wait.
    EXPECT_EQ(sink.waitFor(kSelfTest.size(), 30s), kSelfTest);

    const auto unknown = runKqtool({"--to", "cups:kq_nope", "self-test"});
    EXPECT_EQ(unknown.status, 3);
    EXPECT_EQ(unknown.err, "Open printer fail: The printer or class does not exist.\n");
}

TEST_F(KqtoolCupsTarget, PortsListsQueuesAndUsbPrintersAsTargets) {
    UsbTestbed bed;
    // A matching printer at lp0, listed as usb:/dev/usb/lp0 after the CUPS queue.
    ASSERT_FALSE(bed.addPrinter("1-2", "0fe6", "811e", 0).empty()) << bed.lastError();
    const auto run =
        runKqtool({"ports"}, {"LD_PRELOAD=" + UsbTestbed::preloadValue(), "UMOCKDEV_DIR=" + bed.rootDir()});
    EXPECT_EQ(run.status, 0) << run.err;
    // Serial and parallel ports come first, as this machine has them.
    EXPECT_TRUE(run.out.ends_with("cups:kq_raw\nusb:/dev/usb/lp0\n")) << run.out;
}

// A print server that accepts connections and never answers (the kernel
// accepts them for a listener that does not): kqtool gives up with a clear
// reason instead of waiting, for a send and for the port list alike.
TEST(KqtoolSilentPrintServer, SendsAndPortsGiveUpWithAReason) {
    LoopbackListener silent;
    // CUPS_SERVER points both runs at the silent listener.
    const std::string server = "CUPS_SERVER=127.0.0.1:" + std::to_string(silent.port());
    RunResult ports;
    // The listing runs on its own thread, so its wait overlaps the send's instead of adding to it.
    std::thread listing([&] { ports = runKqtool({"ports"}, {server}); });
    const auto send = runKqtool({"--to", "cups:kq_raw", "self-test"}, {server});
    listing.join();

    EXPECT_EQ(send.status, 3);
    EXPECT_EQ(send.err, "Open printer fail: the print server did not answer\n");
    EXPECT_EQ(ports.status, 3);
    EXPECT_EQ(ports.err, "the print server did not answer\n");
    // A failed listing must show no cups: targets at all.
    EXPECT_EQ(ports.out.find("cups:"), std::string::npos) << ports.out;
}

}  // namespace
}  // namespace kq::test
