/*
 * Tests the port dialogs that the main window's "Config Port" button opens for a serial device, a
 * parallel port's timeout and the Ethernet printer address. Each test fills the fixture's port
 * list, opens a main window, and calls configure, which selects the port, arms a ModalWatcher with
 * a handler that works the modal dialog, clicks the button and returns the object names of the
 * dialogs that appeared. Results are read back from the fixture's settings store and notifier and,
 * for serial, from the terminal attributes of a pseudo-terminal pair that gives the test a real
 * tty.
 */
#include <gtest/gtest.h>
#include <termios.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <fstream>

#include "connection/io/line_settings_io.h"
#include "main_window_fixture.h"
#include "support/pty_pair.h"
#include "typed_address.h"
#include "widgets/ip_address_edit.h"

namespace kq {
namespace {

using test::RecordedNotice;

// Looks a control up inside the dialog the watcher hands over and throws instead of returning
// null, so a missing control ends the handler with its name in the message rather than with a null
// dereference.
template <class Widget>
Widget& child(QWidget& parent, const char* name) {
    auto* widget = parent.findChild<Widget*>(name);
    if (!widget) throw std::runtime_error(std::string{"no widget named "} + name);
    return *widget;
}

// configure returns the watcher's list of dialog names: {"serialPortDialog"} when the serial
// dialog opened, and empty when no dialog opened at all, which the failure tests rely on.
class PortDialogs : public test::MainWindowFixture {
protected:
    // Selects `label`, presses "Config Port" and lets `handle` answer the dialog.
    std::vector<QString> configure(MainWindow& window, const QString& label,
                                   test::ModalWatcher::Handler handle) {
        // The watcher is made before the click so that it is already in place when the dialog
        // opens.
        selectPort(window, label);
        test::ModalWatcher watcher(std::move(handle));
        find<QPushButton>(window, "configPortButton").click();
        return watcher.seen();
    }
};

// The pty's own line settings are the baseline. Cancelling the first dialog must still leave them
// saved. The second run checks that the dialog opens on the saved baud, and that OK both saves
// 19200 with even parity and sets the device's output speed.
TEST_F(PortDialogs, SerialSettingsAreAppliedAndKeptEvenWhenTheDialogIsCancelled) {
    test::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    ports_ = {{ConnectionKind::Serial, pty.path(), pty.path()}};
    // Read before the window opens, so the baseline is the device's state and not anything the
    // dialog wrote.
    const auto current = readLineSettings(pty.slave());
    ASSERT_TRUE(current.has_value());
    auto window = open();

    EXPECT_EQ(configure(*window, QString::fromStdString(pty.path()), test::cancelDialog),
              std::vector<QString>{"serialPortDialog"});
    EXPECT_EQ(settings_.savedSerial(), current);

    // The next configuration starts from the saved settings; OK applies the change.
    QString shownBaud;
    configure(*window, QString::fromStdString(pty.path()), [&shownBaud](QWidget& dialog) {
        shownBaud = child<QComboBox>(dialog, "baudCombo").currentText();
        auto& baud = child<QComboBox>(dialog, "baudCombo");
        baud.setCurrentIndex(baud.findText("19200"));
        auto& parity = child<QComboBox>(dialog, "parityCombo");
        parity.setCurrentIndex(parity.findText("Even"));
        child<QPushButton>(dialog, "okButton").click();
    });
    // shownBaud was taken before the handler changed the list, so it is what the dialog opened
    // with.
    EXPECT_EQ(shownBaud, QString::number(current->baud));
    ASSERT_TRUE(settings_.savedSerial().has_value());
    EXPECT_EQ(settings_.savedSerial()->baud, 19200);
    EXPECT_EQ(settings_.savedSerial()->parity, Parity::Even);
    // tcgetattr on the slave side shows that the change reached the device itself, not only the
    // settings store.
    termios applied{};
    ASSERT_EQ(::tcgetattr(pty.slave(), &applied), 0);
    EXPECT_EQ(::cfgetospeed(&applied), static_cast<speed_t>(B19200));
    EXPECT_TRUE(notifier_.notices().empty());
}

// A path with no device behind it: no dialog is shown (empty list), exactly one OPEN_COM_FAIL
// notice is sent, and no serial settings are saved.
TEST_F(PortDialogs, ASerialPortThatCannotBeOpenedIsReportedAndNothingIsSaved) {
    ports_ = {{ConnectionKind::Serial, "/dev/kq-no-such-tty", "/dev/kq-no-such-tty"}};
    auto window = open();
    EXPECT_TRUE(configure(*window, "/dev/kq-no-such-tty", test::cancelDialog).empty());
    ASSERT_EQ(notifier_.notices().size(), 1U);
    EXPECT_EQ(notifier_.notices()[0].message, "PO_GSTR_OPEN_COM_FAIL");
    EXPECT_FALSE(settings_.savedSerial().has_value());
}

// The store file lives in the fixture's directory. "15abc" is stored, the dialog shows 15 and
// Cancel leaves the store reading 15. The later runs store the typed value on OK.
TEST_F(PortDialogs, LptTimeoutIsShownStoredOnOkAndLeftAloneOnCancel) {
    auto window = open();
    const LptTimeoutStore store{QString::fromStdString((dir_ / "lpt.ini").string())};
    ASSERT_TRUE(store.writeTimeout("15abc").ok());

    QString shown;
    configure(*window, "/dev/lp0", [&shown](QWidget& dialog) {
        shown = child<QLineEdit>(dialog, "timeoutEdit").text();
        child<QLineEdit>(dialog, "timeoutEdit").setText("90");
        child<QPushButton>(dialog, "cancelButton").click();
    });
    EXPECT_EQ(shown, "15");
    EXPECT_EQ(store.readTimeout().value_or(-1), 15);

    // A stored number longer than the field's six digits is shown whole.
    ASSERT_TRUE(store.writeTimeout("1234567").ok());
    configure(*window, "/dev/lp0", [&shown](QWidget& dialog) {
        shown = child<QLineEdit>(dialog, "timeoutEdit").text();
        child<QPushButton>(dialog, "okButton").click();
    });
    EXPECT_EQ(shown, "1234567");
    EXPECT_EQ(store.readTimeout().value_or(-1), 1234567);

    configure(*window, "/dev/lp0", [](QWidget& dialog) {
        auto& edit = child<QLineEdit>(dialog, "timeoutEdit");
        edit.clear();
        // Only "90" reaches the field because the 'x' keystroke is rejected, so 90 is what OK
        // stores.
        QTest::keyClicks(&edit, "9x0");  // only digits get in
        child<QPushButton>(dialog, "okButton").click();
    });
    EXPECT_EQ(store.readTimeout().value_or(-1), 90);

    configure(*window, "/dev/lp0", [](QWidget& dialog) {
        child<QLineEdit>(dialog, "timeoutEdit").clear();
        child<QPushButton>(dialog, "okButton").click();
    });
    // An emptied field is stored as 0.
    EXPECT_EQ(store.readTimeout().value_or(-1), 0);
    EXPECT_TRUE(notifier_.notices().empty());
}

// The store path runs through a regular file, so the store's folder cannot be created. The window
// is built directly so that its lptStore can point there, with the other services taken from the
// fixture.
TEST_F(PortDialogs, AnLptStoreThatCannotBeWrittenKeepsTheDialogClosed) {
    // A folder that is a file: the store cannot be made, not even by root.
    std::ofstream(dir_ / "blocker") << "x";
    ShellServices services{
        .channels = channels_,
        .notifier = notifier_,
        .settings = settings_,
        .listPorts = [this] { return ports_; },
        .listQueues = {},
        .findUsbPrinter = {},
        .lptStore = LptTimeoutStore{QString::fromStdString((dir_ / "blocker" / "lpt.ini").string())}};
    MainWindow window(std::move(services));
    window.show();
    // No dialog appears; one CANT_CONFIGURE_PORT notice is sent instead.
    EXPECT_TRUE(configure(window, "/dev/lp0", test::cancelDialog).empty());
    ASSERT_EQ(notifier_.notices().size(), 1U);
    EXPECT_EQ(notifier_.notices()[0].message, "PO_GSTR_CANT_CONFIGURE_PORT");
}

// With nothing stored, the address field opens as 0.0.0.0. "192.168..50" is saved with its blank
// part as 0. Escape in the second run keeps the saved address. Set Printer then opens its own
// dialog.
TEST_F(PortDialogs, EthernetAddressIsStoredOnOkShownAgainAndKeptOnCancel) {
    auto window = open();
    QString firstShown;
    configure(*window, "Ethernet", [&firstShown](QWidget& dialog) {
        auto& address = child<IpAddressEdit>(dialog, "addressEdit");
        firstShown = QStringLiteral("%1.%2.%3.%4")
                         .arg(address.address()[0])
                         .arg(address.address()[1])
                         .arg(address.address()[2])
                         .arg(address.address()[3]);
        address.setAddress("192.168..50");  // a blank part reads as 0
        child<QPushButton>(dialog, "okButton").click();
    });
    EXPECT_EQ(firstShown, "0.0.0.0");
    EXPECT_EQ(settings_.printerAddress(), "192.168.0.50");

    configure(*window, "Ethernet", [](QWidget& dialog) {
        child<IpAddressEdit>(dialog, "addressEdit").setAddress("10.0.0.1");
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(settings_.printerAddress(), "192.168.0.50");

    // pressSetPrinter returns the names of the dialogs seen, like configure.
    EXPECT_EQ(pressSetPrinter(*window), std::vector<QString>{"CPrinterSetDlg"});
}

// Addresses entered one key at a time through the typeAddress helpers must survive in the field
// and be stored unchanged on OK.
TEST_F(PortDialogs, EthernetAddressesTypedKeyByKeyAreKeptAndStored) {
    auto window = open();
    configure(*window, "Ethernet", [](QWidget& dialog) {
        test::expectTypedAddressesKept(child<IpAddressEdit>(dialog, "addressEdit"));
        test::typeAddress(child<IpAddressEdit>(dialog, "addressEdit"), "127.0.0.1");
        child<QPushButton>(dialog, "okButton").click();
    });
    EXPECT_EQ(settings_.printerAddress(), "127.0.0.1");
}

}  // namespace
}  // namespace kq
