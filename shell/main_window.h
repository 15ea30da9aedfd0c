#pragma once
// The main window: the operator picks how the printer is reached (a USB
// printer, a serial or parallel port or "Ethernet", or a spooler queue),
// configures the port, and opens the "Set Printer" dialog. It owns the
// connection record and fills it each time a working dialog is opened.
// "Status" reads the printer's status through the chosen connection into
// the status line at the bottom.
//
// It closes with OK (Enter) or Cancel (Esc, close box); closedWith() tells
// the exit code: 1 for OK, 2 for Cancel.

#include <QDialog>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "connection/model/connection_description.h"
#include "connection/model/connection_record.h"
#include "netprinters/model/found_printer.h"
#include "shell/shell_services.h"
#include "status/model/diagnosing_channels.h"
#include "status/views/status_worker.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kq {

class PrinterSettingsDialog;
class StatusLine;

class MainWindow : public QDialog {
    Q_OBJECT

public:
    explicit MainWindow(ShellServices services, QWidget* parent = nullptr);

    // Runs the USB search again; connect the device monitor's change signal here.
    void devicesChanged();

    const ConnectionRecord& record() const { return record_; }
    const std::vector<PortEntry>& ports() const { return ports_; }

    void done(int result) override;

signals:
    void closedWith(int exitCode);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildControls();
    void fillLists();
    // Starts reading the spooler queues, once; the first paint asks for it.
    void startQueueListing();
    void showQueues(const QStringList& queues, const QString& problem);
    void choosePort();
    void chooseDriver();
    void chooseUsb();
    void configPort();
    void configSerial(const PortEntry& entry);
    void configParallel();
    void configEthernet();
    void openSetPrinter();
    // Reads the current connection's status on the worker into the status line.
    void readStatus();
    void showStatusOf(const FoundPrinter& printer);
    void openDownload();
    QWidget* makeSearchPage(PrinterSettingsDialog& dialog, QWidget* parent);
    // A printer found by the search becomes the network connection, as if
    // its address had been typed into the Ethernet dialog.
    void useNetworkPrinter(const FoundPrinter& printer);
    // The connection the controls show; the record takes it when a dialog opens.
    ConnectionRecord chosenConnection() const;
    // The line at the bottom that names where the next sends go.
    void showConnection();
    // Fills the record from the controls and runs the readiness check.
    bool fillRecordAndCheck();
    void showError(const Outcome& outcome);

    ShellServices services_;
    // Names the connection in the line at the bottom, and in the dialogs'
    // busy lines and result details.
    const ConnectionNames connectionNames_;
    ConnectionRecord record_;
    std::vector<PortEntry> ports_;
    std::string usbPath_;  // the last USB printer found; kept after it leaves
    bool queueListingAsked_ = false;

    QRadioButton* usbRadio_ = nullptr;
    QRadioButton* portRadio_ = nullptr;
    QRadioButton* driverRadio_ = nullptr;
    QComboBox* portCombo_ = nullptr;
    QComboBox* queueCombo_ = nullptr;
    QPushButton* configPortButton_ = nullptr;
    QPushButton* setPrinterButton_ = nullptr;
    QPushButton* downloadButton_ = nullptr;
    QPushButton* statusButton_ = nullptr;
    QLabel* connectionLine_ = nullptr;
    StatusLine* statusLine_ = nullptr;
    // Failed sends explained by the doctor, when there is one.
    DiagnosingChannels diagnosingChannels_;
    StatusWorker statusWorker_;
};

}  // namespace kq
