// The desktop program's road end to end: the main window on the real network
// channel, the Ethernet address dialog, the Set Printer dialog's worker-thread
// send, the message box, and a kqsim process as the printer.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>

#include "connection/io/system_channels.h"
#include "gui/modal_watcher.h"
#include "gui/qt_environment.h"
#include "kqsim_fixture.h"
#include "settings/views/printer_settings_dialog.h"
#include "shell/main_window.h"
#include "shell/message_box_notifier.h"
#include "widgets/ip_address_edit.h"

namespace kq::test {
namespace {

using DesktopToKqsim = KqsimFixture;

TEST_F(DesktopToKqsim, BaseSettingsTravelFromTheSetButtonToThePrinterAndSuccessIsShown) {
    ConnectionSettings settings;
    SystemChannels channels(settings,
                            TcpExchangeOptions{.port = static_cast<std::uint16_t>(port_), .diagnostics = {}});
    MessageBoxNotifier notifier;
    MainWindow window(
        ShellServices{.channels = channels,
                      .notifier = notifier,
                      .settings = settings,
                      .listPorts = [] { return std::vector<PortEntry>{}; },
                      .listQueues = {},
                      .findUsbPrinter = {},
                      .lptStore = LptTimeoutStore{QString::fromStdString((dir_ / "lpt.ini").string())}});
    window.show();

    std::vector<QString> boxes;
    ModalWatcher watcher([&boxes](QWidget& modal) {
        if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
            boxes.push_back(box->windowTitle() + ": " + box->text());
            box->button(QMessageBox::Ok)->click();
        } else if (modal.objectName() == "CEthernettDlg") {
            modal.findChild<IpAddressEdit*>("addressEdit")->setAddress("127.0.0.1");
            modal.findChild<QPushButton*>("okButton")->click();
        } else if (auto* dialog = qobject_cast<PrinterSettingsDialog*>(&modal)) {
            QObject::connect(&dialog->sender(), &BackgroundSender::sendFinished, dialog, &QDialog::reject,
                             Qt::QueuedConnection);
            // Control names repeat across pages: look on the Base page.
            auto* base = dialog->findChild<QWidget*>("CBaseTabDlg");
            base->findChild<QComboBox*>("baudRateCombo")->setCurrentIndex(1);
            base->findChild<QPushButton*>("setButton")->click();
        }
    });
    window.findChild<QPushButton*>("configPortButton")->click();  // "Ethernet" is the only entry
    EXPECT_EQ(settings.printerAddress(), "127.0.0.1");
    window.findChild<QPushButton*>("setPrinterButton")->click();

    EXPECT_EQ(watcher.seen(), (std::vector<QString>{"CEthernettDlg", "CPrinterSetDlg", "messageBox"}));
    EXPECT_EQ(boxes, std::vector<QString>{"SUCCESS: Set success"});
    EXPECT_EQ(readFile(rawLog()), "1F 73 01 00 00 00 00 00 FF 00 00 1F 72 00 1F 74 00\n");
}

}  // namespace
}  // namespace kq::test
