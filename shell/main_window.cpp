/*
 * Runs the main window: the operator picks USB, a listed port or a print queue, and the window
 * turns that choice into a ConnectionRecord for the Set Printer, Download and Status actions. The
 * constructor builds fixed-position controls, fills the port list and checks for a USB printer;
 * the queue list arrives later from a loader started after the first paint. Each action first
 * stores the current choice in record_ and checks that it is ready; the dialogs then send through
 * diagnosingChannels_. Closing reports 1 for OK and 2 for Cancel through closedWith.
 */
#include "shell/main_window.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "catalog/catalog.h"
#include "connection/io/serial_configuration.h"
#include "connection/model/connection_description.h"
#include "connection/model/send_operation.h"
#include "connection/views/ethernet_port_dialog.h"
#include "connection/views/lpt_port_dialog.h"
#include "connection/views/serial_port_dialog.h"
#include "download/views/download_dialog.h"
#include "kq_version.h"
#include "netprinters/views/search_page.h"
#include "settings/views/printer_settings_dialog.h"
#include "shell/profile_buttons.h"
#include "shell/queue_list_loader.h"
#include "status/views/status_dialog.h"
#include "status/views/status_line.h"
#include "widgets/dialog_keys.h"
#include "widgets/dialog_units.h"
#include "widgets/field_hints.h"
#include "widgets/mnemonics.h"
#include "widgets/page_helpers.h"
#include "widgets/page_widgets.h"

namespace kq {
namespace {

// Appended to the translated caption, so the title shows the version whatever the language.
constexpr const char* kVersionSuffix = " v" KQ_VERSION;

}  // namespace

MainWindow::MainWindow(ShellServices services, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      services_(std::move(services)),
      connectionNames_(services_.settings),
      diagnosingChannels_(services_.channels, services_.diagnose) {
    setObjectName("CMainDlg");
    setWindowTitle(uiText("PO_GSTR_VELNOR_MAIN_DLG_CAPTION", "VelnorPrinterTool") + kVersionSuffix);
    // The installed icon; from a build tree the theme's printer instead. Each
    // theme lookup probes hundreds of files, so a fallback is looked up only
    // when needed.
    QIcon icon = QIcon::fromTheme(KQ_DESKTOP_ID);
    if (icon.isNull()) icon = QIcon::fromTheme("printer");
    if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    setWindowIcon(icon);
    // Controls must exist before the lists are filled, and devicesChanged ends in showConnection,
    // which reads both lists and ports_, so it comes last.
    buildControls();
    fillLists();
    devicesChanged();
}

void MainWindow::buildControls() {
    // The arrangement of the 324 x 179 unit layout, positions in dialog units.
    auto* group = makeControl<QGroupBox>(this, "mainGroup");
    group->setTitle(uiText("PO_IDC_STATIC_MAIN_GROUP", "Communication with printer"));
    usbRadio_ = makeControl<QRadioButton>(this, "usbRadio", "USB");
    portRadio_ = makeControl<QRadioButton>(this, "portRadio", uiText("PO_IDC_RADIO_SELECT_PORT", "Port:"));
    portCombo_ = makeControl<QComboBox>(this, "portCombo");
    configPortButton_ = makeControl<QPushButton>(this, "configPortButton",
                                                 uiText("PO_IDC_BUTTON_CONFIG_PORT", "Config Port"));
    driverRadio_ = makeControl<QRadioButton>(this, "driverRadio",
                                             uiText("PO_IDC_RADIO_SELECT_DRIVER", "Printer Driver:"));
    queueCombo_ = makeControl<QComboBox>(this, "queueCombo");
    setPrinterButton_ =
        makeControl<QPushButton>(this, "setPrinterButton", uiText("PO_IDC_BUTTON_SET", "Set Printer"));
    downloadButton_ =
        makeControl<QPushButton>(this, "downloadButton", uiText("PO_IDC_BUTTON_DOWNLOAD", "Download"));
    // Where the sends of the next Set Printer go, as chosen above.
    connectionLine_ = makeFixedLabel(this, QStringLiteral("connectionLine"), {});
    auto* separator = makeControl<QFrame>(this, "statusSeparator");
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    statusLine_ = new StatusLine(this);
    statusButton_ = makeControl<QPushButton>(this, "statusButton", uiText("PO_IDC_BUTTON_STATUS", "Status"));

    // The 324 x 179 layout, with the connection line and the status line below it.
    setFixedSize(dluSize(*this, 324, 208));
    placeInDlu(*group, 17, 14, 275, 114);
    placeInDlu(*usbRadio_, 50, 31, 29, 10);
    placeInDlu(*portRadio_, 50, 60, 32, 10);
    placeInDlu(*portCombo_, 119, 57, 140, 12);
    placeInDlu(*configPortButton_, 180, 75, 79, 20);
    placeInDlu(*driverRadio_, 49, 106, 61, 10);
    placeInDlu(*queueCombo_, 119, 105, 141, 12);
    placeInDlu(*setPrinterButton_, 50, 142, 98, 22);
    placeInDlu(*downloadButton_, 164, 142, 98, 22);
    placeInDlu(*connectionLine_, 17, 172, 275, 10);
    placeInDlu(*separator, 0, 184, 324, 2);
    placeInDlu(*statusLine_, 17, 192, 222, 10);
    placeInDlu(*statusButton_, 246, 189, 46, 15);
    // A font wider than the layout's own would push a radio button's text
    // under its list: the lists then start after the text, keeping their right edge.
    const int textEnd = std::max(portRadio_->geometry().right(), driverRadio_->geometry().right()) +
                        dluSize(*this, 4, 0).width();
    for (QComboBox* list : {portCombo_, queueCombo_}) {
        const QRect place = list->geometry();
        if (place.left() < textEnd)
            list->setGeometry(QRect{QPoint{textEnd, place.top()}, place.bottomRight()});
    }

    // Port is the starting choice, so its list and Config Port stay enabled and the queue list
    // starts disabled, as choosePort would leave them.
    portRadio_->setChecked(true);
    queueCombo_->setEnabled(false);
    setHint(*downloadButton_, "PO_GSTR_TIP_DOWNLOAD");
    setHint(*portRadio_, "PO_GSTR_TIP_PORT");
    setHint(*portCombo_, "PO_GSTR_TIP_PORT");
    setHint(*configPortButton_, "PO_GSTR_TIP_CONFIG_PORT");
    setHint(*driverRadio_, "PO_GSTR_TIP_DRIVER");
    setHint(*queueCombo_, "PO_GSTR_TIP_DRIVER");
    setHint(*setPrinterButton_, "PO_GSTR_TIP_SET_PRINTER");

    // Called once every captioned control exists.
    assignMnemonics(*this);

    connect(portRadio_, &QRadioButton::clicked, this, &MainWindow::choosePort);
    connect(driverRadio_, &QRadioButton::clicked, this, &MainWindow::chooseDriver);
    connect(usbRadio_, &QRadioButton::clicked, this, &MainWindow::chooseUsb);
    connect(configPortButton_, &QPushButton::clicked, this, &MainWindow::configPort);
    connect(setPrinterButton_, &QPushButton::clicked, this, &MainWindow::openSetPrinter);
    // Changing either list only updates the connection line; the record used for sends is taken
    // again at each action.
    for (QComboBox* list : {portCombo_, queueCombo_})
        connect(list, &QComboBox::currentIndexChanged, this, &MainWindow::showConnection);
    // Without a status reader the button stays disabled for good, since only a finished read
    // re-enables it and readStatus never starts one then.
    statusButton_->setEnabled(static_cast<bool>(services_.readStatus));
    connect(statusButton_, &QPushButton::clicked, this, &MainWindow::readStatus);
    connect(&statusWorker_, &StatusWorker::started, this, [this] {
        statusButton_->setEnabled(false);
        statusLine_->showReading();
    });
    connect(&statusWorker_, &StatusWorker::finished, this, [this] {
        statusButton_->setEnabled(true);
        statusLine_->showResult(*statusWorker_.result());
    });
    connect(downloadButton_, &QPushButton::clicked, this, &MainWindow::openDownload);
}

void MainWindow::fillLists() {
    // Without a port lister the list holds only the network entry.
    if (services_.listPorts) ports_ = services_.listPorts();
    // The network entry is always there, and always last.
    std::erase_if(ports_, [](const PortEntry& entry) { return entry.kind == ConnectionKind::Network; });
    ports_.push_back({ConnectionKind::Network, kEthernetEntry, kEthernetEntry});
    for (const PortEntry& entry : ports_) portCombo_->addItem(QString::fromStdString(entry.label));
    // Index 0 always exists because the network entry was just added.
    portCombo_->setCurrentIndex(0);
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // Listing the queues loads the print server's client library and the
    // twenty-odd libraries it needs (about 3 MiB). Started once the window
    // has been painted, that neither delays the first paint nor competes
    // with Qt loading its own plug-ins.
    if (!queueListingAsked_) {
        queueListingAsked_ = true;
        // A zero timer runs the listing from the event loop after this paint returns; the flag
        // makes later paints skip it.
        QTimer::singleShot(0, this, &MainWindow::startQueueListing);
    }
}

void MainWindow::startQueueListing() {
    // The queues fill in when the print server answers; the window does not
    // wait for it.
    if (!services_.listQueues) return;
    // The loader is parented to the window, which owns it; its listed signal carries the queues
    // and any problem text.
    auto* loader = new QueueListLoader(services_.listQueues, this);
    connect(loader, &QueueListLoader::listed, this, &MainWindow::showQueues);
}

void MainWindow::showQueues(const QStringList& queues, const QString& problem) {
    queueCombo_->addItems(queues);
    // Selects the first queue when any arrived, so the Printer Driver choice has a name to send.
    if (queueCombo_->count() > 0) queueCombo_->setCurrentIndex(0);
    // An empty list says why it is empty, without a message box at start-up.
    queueCombo_->setPlaceholderText(
        problem.isEmpty() && queues.isEmpty() ? uiText("PO_GSTR_CONNECTION_NO_QUEUES") : problem);
    // The line is refreshed because the driver choice may now name a queue.
    showConnection();
}

void MainWindow::devicesChanged() {
    // With no USB finder the printer counts as absent.
    const auto found = services_.findUsbPrinter ? services_.findUsbPrinter() : std::nullopt;
    // usbPath_ keeps the last found path when the printer leaves, so a still-checked USB choice
    // still names it.
    if (found) usbPath_ = *found;
    // Only the choice's availability follows the device; its check mark stays.
    usbRadio_->setEnabled(found.has_value());
    setHint(*usbRadio_, found ? "PO_GSTR_TIP_USB" : "PO_GSTR_TIP_USB_NONE");
    showConnection();
}

ConnectionRecord MainWindow::chosenConnection() const {
    // Port choice: the record for the selected entry; with no valid selection the last checked
    // record_ is returned unchanged.
    if (portRadio_->isChecked()) {
        const int position = portCombo_->currentIndex();
        if (position >= 0 && static_cast<std::size_t>(position) < ports_.size()) {
            const PortEntry& entry = ports_[static_cast<std::size_t>(position)];
            return {entry.kind, entry.devicePath};
        }
        return record_;
    }
    // The queue choice uses the list's text, which is empty while no queue is listed.
    if (driverRadio_->isChecked()) return {ConnectionKind::Spooler, queueCombo_->currentText().toStdString()};
    // Anything else is USB, also when the USB choice is disabled because no printer is present.
    return {ConnectionKind::Usb, usbPath_};
}

void MainWindow::showConnection() {
    const QString line = QString::fromStdString(connectionNames_.connection(chosenConnection()));
    connectionLine_->setText(line);
    connectionLine_->setToolTip(line);
}

void MainWindow::choosePort() {
    configPortButton_->setEnabled(true);
    portCombo_->setEnabled(true);
    queueCombo_->setEnabled(false);
    showConnection();
}

void MainWindow::chooseDriver() {
    configPortButton_->setEnabled(false);
    portCombo_->setEnabled(false);
    queueCombo_->setEnabled(true);
    showConnection();
}

void MainWindow::chooseUsb() {
    configPortButton_->setEnabled(false);
    portCombo_->setEnabled(false);
    queueCombo_->setEnabled(false);
    showConnection();
}

void MainWindow::configPort() {
    const int position = portCombo_->currentIndex();
    // With no current entry nothing happens and no message is shown.
    if (position < 0 || static_cast<std::size_t>(position) >= ports_.size()) return;
    const PortEntry& entry = ports_[static_cast<std::size_t>(position)];
    switch (entry.kind) {
        case ConnectionKind::Serial:
            configSerial(entry);
            return;
        case ConnectionKind::Parallel:
            configParallel();
            return;
        case ConnectionKind::Network:
            configEthernet();
            return;
        // USB and Spooler entries have no settings dialog here; they leave the switch and reach
        // the error notice.
        case ConnectionKind::Usb:
        case ConnectionKind::Spooler:
            break;
    }
    services_.notifier.show({NoticeKind::Error, "PO_GSTR_CANNOT_CONFIG_PORT", {}});
}

void MainWindow::configSerial(const PortEntry& entry) {
    // configureSerialPort drives the dialog through this callback and reports an Outcome; the line
    // is refreshed afterwards because the port's stored settings may have changed.
    const Outcome outcome = configureSerialPort(
        entry.devicePath, services_.settings, [this](const std::string& deviceName, LineSettings& settings) {
            SerialPortDialog dialog(QString::fromStdString(deviceName), settings,
                                    QApplication::activeWindow());
            // Cancelled or not, the port gets the settings shown when the dialog closed
            // (the starting ones after Cancel), and they are kept for later sends.
            if (dialog.exec() == QDialog::Accepted) settings = dialog.settings();
        });
    showConnection();
    showError(outcome);
}

void MainWindow::configParallel() {
    // If the stored timeout cannot be read, the dialog is not opened and the failure is shown.
    const auto timeout = services_.lptStore.readTimeout();
    if (!timeout) {
        showError(timeout.error());
        return;
    }
    LptPortDialog dialog(*timeout, services_.lptStore, services_.notifier, QApplication::activeWindow());
    dialog.exec();
}

void MainWindow::configEthernet() {
    EthernetPortDialog dialog(services_.settings, QApplication::activeWindow());
    dialog.exec();
    // The dialog edits the stored network settings, which may change what the network entry
    // describes, hence the refresh.
    showConnection();
}

bool MainWindow::fillRecordAndCheck() {
    // record_ is overwritten even when the check then refuses, so it holds the last checked
    // choice.
    record_ = chosenConnection();
    if (const auto refusal = readinessRefusal(record_, services_.settings)) {
        services_.notifier.show({NoticeKind::Error, *refusal, {}});
        return false;
    }
    return true;
}

void MainWindow::openSetPrinter() {
    if (!fillRecordAndCheck()) return;
    std::vector<HostedPage> hosted;
    // The search page is offered only when both the discovery hub and the printer exchange exist;
    // otherwise its slot holds the dialog's empty page.
    if (services_.discovery && services_.printerExchange)
        hosted.push_back({"CUDPSearchTabDlg", [this](PrinterSettingsDialog& dialog, QWidget* parent) {
                              return makeSearchPage(dialog, parent);
                          }});
    PrinterSettingsDialog dialog(record_, diagnosingChannels_, services_.notifier,
                                 QApplication::activeWindow(), std::move(hosted));
    ProfileButtons profiles(
        dialog, services_.notifier,
        services_.profileFiles.chooseSave ? services_.profileFiles : systemProfileFileDialogs());
    // ProfileButtons and the dialog live on this stack frame, and both end when exec returns.
    dialog.sender().setConnectionNames(connectionNames_);
    dialog.exec();
}

QWidget* MainWindow::makeSearchPage(PrinterSettingsDialog& dialog, QWidget* parent) {
    // showStatus stays an empty function when there is no network status reader.
    auto* page = new SearchPage(
        {
            .discovery = *services_.discovery,
            .sendSearch = services_.sendSearch,
            .localAddresses = services_.localAddresses ? services_.localAddresses() : LocalAddressChoices{},
            .exchange = *services_.printerExchange,
            .notifier = services_.notifier,
            .searchAgainDelay = services_.searchAgainDelay,
            .showStatus = services_.readPrinterStatus
                              ? std::function<void(const FoundPrinter&)>{[this](const FoundPrinter& printer) {
                                    showStatusOf(printer);
                                }}
                              : std::function<void(const FoundPrinter&)>{},
        },
        parent);
    // Using a found printer first switches the main window to the network entry, then points the
    // open dialog at the new record_, so later sends from any page go there.
    connect(page, &SearchPage::useRequested, &dialog, [this, &dialog](const FoundPrinter& printer) {
        useNetworkPrinter(printer);
        dialog.useConnection(record_);
    });
    return page;
}

void MainWindow::readStatus() {
    // Guards in order: no reader, a read already running, or a choice refused by the readiness
    // check; only the last shows a message.
    if (!services_.readStatus || statusWorker_.busy() || !fillRecordAndCheck()) return;
    // The reader and the record are captured by value, so the worker keeps using them even if the
    // operator changes the choice meanwhile.
    statusWorker_.start([read = services_.readStatus, record = record_] { return read(record); });
}

void MainWindow::showStatusOf(const FoundPrinter& printer) {
    // The found printer's address is turned into dotted text once and captured by value for the
    // dialog's reads.
    const std::string address = dottedText(printer.ip);
    StatusDialog dialog(
        address, [read = services_.readPrinterStatus, address] { return read(address); },
        QApplication::activeWindow());
    dialog.exec();
}

void MainWindow::useNetworkPrinter(const FoundPrinter& printer) {
    // The record names only the network entry, so the printer's address has to be stored in the
    // settings.
    services_.settings.setPrinterAddress(dottedText(printer.ip));
    record_ = {ConnectionKind::Network, kEthernetEntry};
    // The window shows it too, so the next opening sends there as well.
    portRadio_->setChecked(true);
    choosePort();
    const auto network = std::ranges::find(ports_, ConnectionKind::Network, &PortEntry::kind);
    // The network entry always exists, so find never reaches the end.
    portCombo_->setCurrentIndex(static_cast<int>(network - ports_.begin()));
    showConnection();
}

void MainWindow::openDownload() {
    if (!fillRecordAndCheck()) return;
    // Through the doctor's channels, as Set Printer sends: a failure to reach
    // the printer comes with its findings.
    DownloadDialog dialog(record_, diagnosingChannels_, services_.notifier, systemFileChoosers(),
                          QApplication::activeWindow());
    dialog.setConnectionNames(connectionNames_);
    dialog.exec();
}

void MainWindow::showError(const Outcome& outcome) {
    // A successful outcome shows nothing; a failure is shown with its reason as the detail.
    if (!outcome.ok()) services_.notifier.show({NoticeKind::Error, *outcome.failure, outcome.reason});
}

void MainWindow::done(int result) {
    QDialog::done(result);
    // Emitted after the dialog has closed; main turns 1 or 2 into the exit status.
    emit closedWith(result == QDialog::Accepted ? 1 : 2);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Keys go first to handleDialogEnter; only the ones it does not take reach QDialog, where Esc
    // rejects.
    if (handleDialogEnter(*this, *event)) return;
    QDialog::keyPressEvent(event);
}

}  // namespace kq
