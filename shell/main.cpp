// The desktop program: the main window on the machine's real ports, queues,
// USB printers and channels. Exit code 1 when closed with OK (Enter), 2 with
// Cancel (Esc or the close box).

#include <QApplication>

#include "catalog/catalog.h"
#include "catalog/qt_translation.h"
#include "connection/io/port_enumeration.h"
#include "connection/io/spooler_channel.h"
#include "connection/io/system_channels.h"
#include "connection/io/usb_printer_monitor.h"
#include "connection/io/usb_printer_search.h"
#include "connection/model/connection_settings.h"
#include "kq_version.h"
#include "netprinters/io/background_exchange.h"
#include "netprinters/io/discovery_hub.h"
#include "netprinters/io/local_address.h"
#include "netprinters/io/search_broadcast.h"
#include "shell/command_line.h"
#include "shell/main_window.h"
#include "shell/message_box_notifier.h"
#include "shell/startup_probe.h"
#include "status/io/connection_doctor.h"
#include "status/io/system_status_reader.h"

int main(int argc, char* argv[]) {
    if (const auto status = kq::answerInformationOptions({argv, static_cast<std::size_t>(argc)}))
        return *status;
    QApplication app(argc, argv);
    kq::installStartupProbe(app);
    QApplication::setApplicationName("KQ-218XPrinterTool");
    QApplication::setApplicationVersion(KQ_VERSION);
    // Ties the windows to the installed desktop entry (its icon, its name).
    QGuiApplication::setDesktopFileName(KQ_DESKTOP_ID);
    // Before any text is looked up.
    kq::startCatalog();
    const auto qtTexts = kq::installQtTranslation(QLocale());

    kq::ConnectionSettings settings;
    kq::SystemChannels channels(settings);
    kq::MessageBoxNotifier notifier;
    // Printers' answers to searches are received for the program's whole
    // life; a reply port that cannot be had is told at the first search.
    kq::DiscoveryHub discovery;
    discovery.startListening();
    kq::BackgroundExchange printerExchange;

    kq::ShellServices services{
        .channels = channels,
        .notifier = notifier,
        .settings = settings,
        .listPorts = [] { return kq::enumeratePorts(); },
        .listQueues =
            [](std::stop_token stop) {
                return kq::listSpoolerQueues(kq::kDefaultServerAnswerTimeout, std::move(stop));
            },
        .findUsbPrinter = [] { return kq::findUsbPrinter(); },
        .lptStore = kq::LptTimeoutStore{},
        .discovery = &discovery,
        .sendSearch = [](const std::string& from) { return kq::sendSearchBroadcast(from); },
        .localAddresses = &kq::readLocalAddressChoices,
        .printerExchange = &printerExchange,
        .readStatus =
            [&settings](const kq::ConnectionRecord& record) {
                return kq::SystemStatusReader(settings).read(record);
            },
        .readPrinterStatus = [](const std::string& host) { return kq::readNetworkPrinterStatus(host); },
        .diagnose =
            [&settings](const kq::ConnectionRecord& record) {
                return kq::ConnectionDoctor{}.examine(kq::doctorTargetFor(record, settings));
            },
    };
    kq::MainWindow window(std::move(services));
    // The USB choice follows printers arriving and leaving.
    kq::UsbPrinterMonitor usbMonitor;
    QObject::connect(&usbMonitor, &kq::UsbPrinterMonitor::usbPrintersChanged, &window,
                     &kq::MainWindow::devicesChanged);
    int exitCode = 0;
    QObject::connect(&window, &kq::MainWindow::closedWith, &app, [&exitCode](int code) {
        exitCode = code;
        QCoreApplication::exit(code);
    });
    window.show();
    QApplication::exec();
    return exitCode;
}
