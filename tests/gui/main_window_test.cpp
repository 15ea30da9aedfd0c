#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "kq_version.h"
#include "main_window_fixture.h"
#include "support/pty_pair.h"

namespace kq {
namespace {

using test::RecordedNotice;

using MainWindowTest = test::MainWindowFixture;

// With the fixture's three ports and empty USB path, the first port is selected, Ethernet is third
// and the USB radio is disabled.
TEST_F(MainWindowTest, StartsWithPortChosenTheFirstEntriesSelectedAndEthernetLast) {
    auto window = open();
    EXPECT_EQ(window->windowTitle(), "VelnorPrinterTool v" KQ_VERSION);
    EXPECT_TRUE(find<QRadioButton>(*window, "portRadio").isChecked());
    EXPECT_TRUE(find<QComboBox>(*window, "portCombo").isEnabled());
    EXPECT_TRUE(find<QPushButton>(*window, "configPortButton").isEnabled());
    EXPECT_FALSE(find<QComboBox>(*window, "queueCombo").isEnabled());
    EXPECT_FALSE(find<QRadioButton>(*window, "usbRadio").isEnabled());
    EXPECT_TRUE(find<QPushButton>(*window, "downloadButton").isEnabled());
    // Shown with their Alt+letter marks.
    EXPECT_EQ(find<QRadioButton>(*window, "usbRadio").text().remove(u'&'), "USB");
    EXPECT_EQ(find<QPushButton>(*window, "configPortButton").text().remove(u'&'), "Config Port");

    auto& ports = find<QComboBox>(*window, "portCombo");
    ASSERT_EQ(ports.count(), 3);
    EXPECT_EQ(ports.currentText(), "/dev/ttyS0");
    EXPECT_EQ(ports.itemText(2), "Ethernet");
    auto& queues = find<QComboBox>(*window, "queueCombo");
    // The queues arrive apart from the window, so the test waits for both instead of checking at
    // once.
    ASSERT_TRUE(test::waitUntil([&] { return queues.count() == 2; }));
    EXPECT_EQ(queues.currentText(), "receipts");
}

// The line at the bottom names where the next sends go, as the choice changes.
TEST_F(MainWindowTest, TheConnectionLineFollowsTheChoice) {
    // Set before open so the USB radio is enabled.
    usb_ = "/dev/usb/lp0";
    auto window = open();
    auto& line = find<QLabel>(*window, "connectionLine");
    // A serial port without saved settings is named as not configured.
    EXPECT_EQ(line.text(), "Serial /dev/ttyS0 (not configured yet: Config Port)");

    settings_.setSavedSerial({.baud = 19200, .dataBits = 8, .parity = Parity::None});
    selectPort(*window, "/dev/lp0");
    EXPECT_EQ(line.text(), "Parallel /dev/lp0");
    settings_.setPrinterAddress("192.168.1.87");
    selectPort(*window, "Ethernet");
    EXPECT_EQ(line.text(), "Network printer 192.168.1.87:9100");
    selectPort(*window, "/dev/ttyS0");
    // Returning to the serial port after saving its settings shows them as 19200 8N1.
    EXPECT_EQ(line.text(), "Serial /dev/ttyS0, 19200 8N1");

    find<QRadioButton>(*window, "usbRadio").click();
    EXPECT_EQ(line.text(), "USB printer /dev/usb/lp0");
    auto& queues = find<QComboBox>(*window, "queueCombo");
    ASSERT_TRUE(test::waitUntil([&] { return queues.count() == 2; }));
    // Chosen after the queues have loaded, so the line names the first queue.
    find<QRadioButton>(*window, "driverRadio").click();
    EXPECT_EQ(line.text(), "CUPS queue receipts");
}

TEST_F(MainWindowTest, AnEmptyQueueListSaysNoQueuesAreInstalled) {
    queues_.clear();
    auto window = open();
    auto& queues = find<QComboBox>(*window, "queueCombo");
    // The placeholder is also set apart from the window, so the test waits for it.
    ASSERT_TRUE(test::waitUntil([&] { return !queues.placeholderText().isEmpty(); }));
    EXPECT_EQ(queues.placeholderText(), "No printer queues installed");
    find<QRadioButton>(*window, "driverRadio").click();
    EXPECT_EQ(find<QLabel>(*window, "connectionLine").text(), "No printer queues installed");
}

TEST_F(MainWindowTest, WithoutPortsOrQueuesOnlyEthernetIsListedAndSelected) {
    ports_.clear();
    queues_.clear();
    auto window = open();
    auto& ports = find<QComboBox>(*window, "portCombo");
    // Even with no ports listed, Ethernet is still offered, and it is then the only entry.
    ASSERT_EQ(ports.count(), 1);
    EXPECT_EQ(ports.currentText(), "Ethernet");
    EXPECT_EQ(find<QComboBox>(*window, "queueCombo").count(), 0);
}

// The queues are read apart from the window, so a print server that takes
// its time does not hold the window up; the list fills in when it answers.
TEST_F(MainWindowTest, TheQueueListFillsInWhenThePrintServerAnswers) {
    std::mutex mutex;
    std::condition_variable_any answered;
    bool answer = false;
    // Blocks until answer is set, a stop is requested or three seconds pass, whichever comes
    // first.
    listQueues_ = [&](std::stop_token stop) -> QueueListing {
        std::unique_lock lock{mutex};
        // Bounded, so a window that waits for the list fails here instead of hanging.
        answered.wait_for(lock, stop, std::chrono::seconds{3}, [&] { return answer; });
        return queues_;
    };
    auto window = open();
    auto& queues = find<QComboBox>(*window, "queueCombo");
    // An empty list straight after open() shows the window did not wait for the listing.
    EXPECT_EQ(queues.count(), 0);
    {
        // answer is set under the mutex so the waiting predicate cannot miss it; notify_all
        // follows after the lock is released.
        const std::scoped_lock lock{mutex};
        answer = true;
    }
    answered.notify_all();
    ASSERT_TRUE(test::waitUntil([&] { return queues.count() == 2; }));
    EXPECT_EQ(queues.currentText(), "receipts");
}

TEST_F(MainWindowTest, AnUnansweredQueueListSaysWhyItIsEmpty) {
    listQueues_ = [](std::stop_token) -> QueueListing {
        // The error text of the failed listing becomes the list's placeholder, and no entries are
        // added.
        return std::unexpected(std::string{"the print server did not answer"});
    };
    auto window = open();
    auto& queues = find<QComboBox>(*window, "queueCombo");
    ASSERT_TRUE(test::waitUntil([&] { return !queues.placeholderText().isEmpty(); }));
    EXPECT_EQ(queues.placeholderText(), "the print server did not answer");
    EXPECT_EQ(queues.count(), 0);
}

// Listing the queues loads the print server's client library, so it waits
// for the window's first paint, and runs once however often it is painted.
TEST_F(MainWindowTest, TheQueuesAreListedOnceTheWindowHasBeenPainted) {
    // Atomic because the listing is called apart from the window while the test reads the count.
    std::atomic<int> listings{0};
    listQueues_ = [&](std::stop_token) -> QueueListing {
        ++listings;
        return queues_;
    };
    MainWindow window(standInServices());
    // Constructed but not shown: after 50 ms no listing has started.
    QTest::qWait(50);
    EXPECT_EQ(listings, 0);
    window.show();
    auto& queues = find<QComboBox>(window, "queueCombo");
    ASSERT_TRUE(test::waitUntil([&] { return queues.count() == 2; }));
    // A further paint must not start a second listing, so the count stays at one.
    window.repaint();
    QTest::qWait(50);
    EXPECT_EQ(listings, 1);
}

// Closing the window stops waiting for a server that has not answered.
TEST_F(MainWindowTest, ClosingStopsWaitingForTheQueueList) {
    std::atomic<bool> asked{false};
    std::atomic<bool> stopped{false};
    listQueues_ = [&asked, &stopped](std::stop_token stop) -> QueueListing {
        asked = true;
        std::mutex mutex;
        std::condition_variable_any never;
        std::unique_lock lock{mutex};
        // The predicate is never true, so the wait ends only on a stop request or after five
        // seconds; stopped records which it was.
        never.wait_for(lock, stop, std::chrono::seconds{5}, [] { return false; });
        stopped = stop.stop_requested();
        return std::vector<std::string>{};
    };
    auto window = open();
    // The listing starts once the window has been painted.
    ASSERT_TRUE(test::waitUntil([&] { return asked.load(); }));
    window.reset();
    // For stopped to be true right after reset, destroying the window must both request the stop
    // and wait for the listing to return.
    EXPECT_TRUE(stopped);
}

// The radio to click and the expected enabled state of Config Port, the port list and the queue
// list.
struct RadioCase {
    const char* radio;
    bool configPort;
    bool portList;
    bool queueList;
};

class RadioButtons : public test::MainWindowFixture, public ::testing::WithParamInterface<RadioCase> {};

TEST_P(RadioButtons, EnableTheControlsTheirChoiceNeeds) {
    usb_ = "/dev/usb/lp0";
    auto window = open();
    // Start from another choice, so each case really changes something.
    find<QRadioButton>(*window, std::string{GetParam().radio} == "driverRadio" ? "usbRadio" : "driverRadio")
        .click();
    find<QRadioButton>(*window, GetParam().radio).click();
    EXPECT_EQ(find<QPushButton>(*window, "configPortButton").isEnabled(), GetParam().configPort);
    EXPECT_EQ(find<QComboBox>(*window, "portCombo").isEnabled(), GetParam().portList);
    EXPECT_EQ(find<QComboBox>(*window, "queueCombo").isEnabled(), GetParam().queueList);
}

INSTANTIATE_TEST_SUITE_P(EachChoice, RadioButtons,
                         ::testing::Values(RadioCase{"portRadio", true, true, false},
                                           RadioCase{"driverRadio", false, false, true},
                                           RadioCase{"usbRadio", false, false, false}),
                         [](const auto& param) { return std::string{param.param.radio}; });

TEST_F(MainWindowTest, UsbChoiceFollowsArrivalAndRemovalAndKeepsTheLastPath) {
    auto window = open();
    auto& usb = find<QRadioButton>(*window, "usbRadio");
    EXPECT_FALSE(usb.isEnabled());

    usb_ = "/dev/usb/lp3";
    // devicesChanged asks findUsbPrinter again, so the radio follows usb_.
    window->devicesChanged();
    ASSERT_TRUE(usb.isEnabled());
    usb.click();

    usb_.reset();
    window->devicesChanged();
    EXPECT_FALSE(usb.isEnabled());
    // After removal the radio is disabled but stays checked.
    EXPECT_TRUE(usb.isChecked());

    EXPECT_EQ(pressSetPrinter(*window), std::vector<QString>{"CPrinterSetDlg"});
    EXPECT_EQ(window->record().kind, ConnectionKind::Usb);
    // Set Printer still opens its dialog, using the last path seen, /dev/usb/lp3.
    EXPECT_EQ(window->record().target, "/dev/usb/lp3");
}

TEST_F(MainWindowTest, ReadinessCheckRefusesAnUnconfiguredSerialPortAndAnUnsetAddress) {
    auto window = open();

    // An empty list of dialogs means the press was refused: a serial port without saved settings
    // here, then Ethernet without an address.
    EXPECT_TRUE(pressSetPrinter(*window).empty());
    selectPort(*window, "Ethernet");
    EXPECT_TRUE(pressSetPrinter(*window).empty());
    EXPECT_EQ(notifier_.notices(),
              (std::vector<RecordedNotice>{{NoticeKind::Error, "PO_GSTR_SET_COM_NEED_CONFIG", ""},
                                           {NoticeKind::Error, "PO_GSTR_SET_ENET_NEED_CONFIG", ""}}));

    notifier_.clear();
    settings_.setPrinterAddress("192.168.1.100");
    EXPECT_EQ(pressSetPrinter(*window), std::vector<QString>{"CPrinterSetDlg"});
    EXPECT_EQ(window->record().kind, ConnectionKind::Network);
    // Default line settings count as saved, so the serial port is accepted.
    settings_.setSavedSerial(LineSettings{});
    selectPort(*window, "/dev/ttyS0");
    EXPECT_EQ(pressSetPrinter(*window), std::vector<QString>{"CPrinterSetDlg"});
    EXPECT_EQ(window->record().kind, ConnectionKind::Serial);
    EXPECT_EQ(window->record().target, "/dev/ttyS0");
    EXPECT_TRUE(notifier_.notices().empty());
}

TEST_F(MainWindowTest, DownloadRunsTheSameCheckAndOpensTheDownloadDialog) {
    auto window = open();
    // Download applies the same check as Set Printer, so the unconfigured serial port gives the
    // same notice.
    EXPECT_TRUE(pressDownload(*window).empty());
    EXPECT_EQ(notifier_.notices(),
              (std::vector<RecordedNotice>{{NoticeKind::Error, "PO_GSTR_SET_COM_NEED_CONFIG", ""}}));

    // The queue list fills in apart from the window.
    auto& queues = find<QComboBox>(*window, "queueCombo");
    ASSERT_TRUE(test::waitUntil([&] { return queues.count() == 2; }));
    find<QRadioButton>(*window, "driverRadio").click();
    EXPECT_EQ(pressDownload(*window), std::vector<QString>{"CDownloadDlg"});
    EXPECT_EQ(window->record().kind, ConnectionKind::Spooler);
    EXPECT_EQ(window->record().target, "receipts");
}

TEST_F(MainWindowTest, AQueueIsNeverRefusedEvenWhenNoneIsInstalled) {
    queues_.clear();
    auto window = open();
    find<QRadioButton>(*window, "driverRadio").click();
    EXPECT_EQ(pressSetPrinter(*window), std::vector<QString>{"CPrinterSetDlg"});
    EXPECT_EQ(window->record().kind, ConnectionKind::Spooler);
    // With no queues installed the spooler record has an empty target, yet the press is not
    // refused.
    EXPECT_EQ(window->record().target, "");
}

TEST_F(MainWindowTest, ConfigPortDispatchesOnTheEntrysKindNotItsName) {
    test::PtyPair pty;
    // The pty provides the path for the serial entry; the test stops if it cannot be made.
    ASSERT_TRUE(pty.ok());
    // Labels that would mislead a dispatch by name.
    ports_ = {{ConnectionKind::Serial, pty.path(), "LPT1:"},
              {ConnectionKind::Parallel, "/dev/lp7", "COM1:"},
              {ConnectionKind::Usb, "/dev/usb/lp0", "Ethernet-ish"}};
    auto window = open();
    // One watcher spans the loop, so the dialogs are recorded in the order they opened.
    test::ModalWatcher watcher(test::cancelDialog);
    for (const char* label : {"LPT1:", "COM1:", "Ethernet", "Ethernet-ish"}) {
        selectPort(*window, label);
        find<QPushButton>(*window, "configPortButton").click();
    }
    // LPT1: opens the serial dialog, COM1: the parallel one and Ethernet its own, while the USB
    // entry gets one PO_GSTR_CANNOT_CONFIG_PORT notice and no dialog.
    EXPECT_EQ(watcher.seen(), (std::vector<QString>{"serialPortDialog", "lptPortDialog", "CEthernettDlg"}));
    EXPECT_EQ(notifier_.notices(),
              (std::vector<RecordedNotice>{{NoticeKind::Error, "PO_GSTR_CANNOT_CONFIG_PORT", ""}}));
}

TEST_F(MainWindowTest, EnterOnAPushButtonPressesItInsteadOfClosing) {
    auto window = open();
    int code = -1;
    QObject::connect(window.get(), &MainWindow::closedWith, [&code](int c) { code = c; });
    auto& setPrinter = find<QPushButton>(*window, "setPrinterButton");
    setPrinter.setFocus();
    // Return on the focused button presses it, so the readiness check reports the unconfigured
    // port and no close code is sent.
    QTest::keyClick(&setPrinter, Qt::Key_Return);
    EXPECT_EQ(code, -1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(notifier_.notices(),
              (std::vector<RecordedNotice>{{NoticeKind::Error, "PO_GSTR_SET_COM_NEED_CONFIG", ""}}));
}

struct ExitCase {
    const char* name;
    // close shuts the window in one way; exitCode is the value closedWith is expected to emit.
    std::function<void(MainWindow&)> close;
    int exitCode;
};

class ExitCodes : public test::MainWindowFixture, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitCodes, TellHowTheWindowWasClosed) {
    auto window = open();
    int code = -1;
    QObject::connect(window.get(), &MainWindow::closedWith, [&code](int c) { code = c; });
    GetParam().close(*window);
    // code stays -1 unless closedWith was emitted.
    EXPECT_EQ(code, GetParam().exitCode);
    EXPECT_FALSE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    EachWay, ExitCodes,
    ::testing::Values(ExitCase{"Escape", [](MainWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }, 2},
                      ExitCase{"CloseBox", [](MainWindow& w) { w.close(); }, 2},
                      ExitCase{"EnterOnTheList",
                               [](MainWindow& w) {
                                   // Return on the port list closes the window with 1, unlike
                                   // Return on a button; Escape and the close box give 2.
                                   w.findChild<QComboBox*>("portCombo")->setFocus();
                                   QTest::keyClick(w.findChild<QComboBox*>("portCombo"), Qt::Key_Return);
                               },
                               1}),
    [](const auto& param) { return std::string{param.param.name}; });

}  // namespace
}  // namespace kq
