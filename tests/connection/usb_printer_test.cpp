// The USB search, monitor and channel against a udev testbed.
// glib's headers use the word "signals", which Qt defines as a macro: first.
#include "support/usb_testbed.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <filesystem>

#include "connection/io/usb_channel.h"
#include "connection/io/usb_printer_monitor.h"
#include "connection/io/usb_printer_search.h"
#include "support/prerequisite.h"
#include "support/read_arrived.h"

namespace kq {
namespace {

using test::UsbTestbed;

QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "usb_printer_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

class UsbPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        KQ_REQUIRE(UsbTestbed::preloadActive(), "libumockdev-preload (run through ctest)");
        app();
    }
    UsbTestbed bed;
};

TEST_F(UsbPrinter, SearchFindsTheMatchingPrintersUsblpNodeOnly) {
    ASSERT_FALSE(bed.addPrinter("1-1", "04b8", "0202", 0).empty()) << bed.lastError();  // another printer
    ASSERT_FALSE(bed.addPrinter("1-2", "0FE6", "811E", 1).empty()) << bed.lastError();  // ours, upper case
    ASSERT_FALSE(bed.addPrinter("1-3", "0fe6", "811f", 2).empty()) << bed.lastError();  // near miss
    ASSERT_FALSE(bed.addPrinter("1-4", "0fe6", "811e", 3).empty()) << bed.lastError();  // ours again

    EXPECT_EQ(findUsbPrinters(), (std::vector<std::string>{"/dev/usb/lp1", "/dev/usb/lp3"}));
    EXPECT_EQ(findUsbPrinter(), "/dev/usb/lp1") << "the first in enumeration order";
}

TEST_F(UsbPrinter, NoMatchingPrinterMeansNoneFound) {
    ASSERT_FALSE(bed.addPrinter("1-1", "04b8", "0202", 0).empty()) << bed.lastError();
    ASSERT_FALSE(bed.addPrinter("1-2", "0fe6", "811e", -1).empty()) << bed.lastError();  // no usblp bound
    EXPECT_EQ(findUsbPrinter(), std::nullopt);
}

TEST_F(UsbPrinter, BytesWrittenThroughTheChannelReachTheDevice) {
    ASSERT_FALSE(bed.addPrinter("1-1", "0fe6", "811e", 0).empty()) << bed.lastError();
    const auto path = findUsbPrinter();
    ASSERT_TRUE(path.has_value());
    const Bytes command{0x1B, 0x40, 0x0A, 0x1D, 0x56, 0x42, 0x00};

    const Outcome outcome = UsbChannel(*path).write(command);
    ASSERT_TRUE(outcome.ok()) << outcome.reason;

    const int fd = bed.deviceFd(*path);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(test::readArrived(fd, command.size()), command);
}

// Pulled out after the search found it: the send fails with the reason
// instead of reporting success.
TEST_F(UsbPrinter, PrinterUnpluggedBetweenSearchAndSendIsAFailure) {
    const std::string node = bed.addPrinter("1-1", "0fe6", "811e", 0);
    ASSERT_FALSE(node.empty()) << bed.lastError();
    const auto path = findUsbPrinter();
    ASSERT_EQ(path, "/dev/usb/lp0");

    bed.remove(node);
    bed.remove(node.substr(0, node.find("/1-1:1.0")));
    // The testbed takes the device out of sysfs but leaves its node; udev
    // deletes the node when the kernel reports the removal, so does this.
    std::filesystem::remove(bed.rootDir() + *path);

    const Outcome outcome = UsbChannel(*path).write(Bytes{0x12, 0x54});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.failure, MessageId{"PO_GSTR_OPEN_USB_FAIL"});
    EXPECT_EQ(outcome.reason, "No such file or directory");
    EXPECT_EQ(findUsbPrinter(), std::nullopt);
}

TEST_F(UsbPrinter, MonitorReportsArrivalAndRemoval) {
    UsbPrinterMonitor monitor;
    ASSERT_TRUE(monitor.isActive());
    QSignalSpy changed(&monitor, &UsbPrinterMonitor::usbPrintersChanged);

    const std::string node = bed.addPrinter("1-1", "0fe6", "811e", 0);
    ASSERT_FALSE(node.empty()) << bed.lastError();
    bed.uevent(node, "add");
    ASSERT_TRUE(changed.wait(5000)) << "arrival not reported";
    EXPECT_EQ(findUsbPrinter(), "/dev/usb/lp0");

    changed.clear();
    bed.uevent(node, "remove");
    bed.remove(node);
    ASSERT_TRUE(changed.wait(5000)) << "removal not reported";
    EXPECT_EQ(findUsbPrinter(), std::nullopt);

    // Any USB device counts: whether it is the printer is for the search to say.
    changed.clear();
    const std::string other = bed.addPrinter("1-2", "046d", "c52b", -1);
    ASSERT_FALSE(other.empty()) << bed.lastError();
    bed.uevent(other, "add");
    ASSERT_TRUE(changed.wait(5000)) << "arrival of another USB device not reported";
    EXPECT_EQ(findUsbPrinter(), std::nullopt);
}

TEST_F(UsbPrinter, MonitorIgnoresChangesThatAreNoArrivalOrRemoval) {
    const std::string node = bed.addPrinter("1-1", "0fe6", "811e", 0);
    ASSERT_FALSE(node.empty()) << bed.lastError();
    UsbPrinterMonitor monitor;
    QSignalSpy changed(&monitor, &UsbPrinterMonitor::usbPrintersChanged);

    bed.uevent(node, "change");
    EXPECT_FALSE(changed.wait(300));
}

}  // namespace
}  // namespace kq
