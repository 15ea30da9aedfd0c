#pragma once
// "Printer Info": new network parameters for a found printer. It opens with
// what the printer reported (MAC bytes in decimal, address, mask, gateway)
// and "Auto Detect"; OK sends the whole message to the address the printer
// was found at, whatever the IP field now says. An IP whose first octet is 0
// is refused and the dialog stays open. The exchange runs in the background
// with the dialog's controls disabled; the dialog closes when it is over
// (after its failure was shown), and closes with Accepted either way.

#include <QDialog>
#include <array>

#include "connection/model/notifier.h"
#include "netprinters/io/background_exchange.h"
#include "netprinters/model/found_printer.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kq {

class IpAddressEdit;

class NetworkParametersDialog : public QDialog {
    Q_OBJECT

public:
    NetworkParametersDialog(const FoundPrinter& printer, BackgroundExchange& exchange, Notifier& notifier,
                            QWidget* parent = nullptr);

    void accept() override;
    // Refuses to close while the message is on its way.
    void done(int result) override;

private:
    void setSending(bool sending);
    void finished(const std::expected<void, std::string>& outcome);

    FoundPrinter printer_;
    BackgroundExchange& exchange_;
    Notifier& notifier_;
    bool sending_ = false;

    std::array<QLineEdit*, 6> macEdits_{};
    IpAddressEdit* ipEdit_ = nullptr;
    IpAddressEdit* maskEdit_ = nullptr;
    IpAddressEdit* gatewayEdit_ = nullptr;
    QComboBox* duplexCombo_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace kq
