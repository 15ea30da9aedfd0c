/*
 * A dialog that edits the printer's IP address held in ConnectionSettings. The constructor fills
 * the address edit from the settings and lays out the widgets at fixed dialog-unit positions.
 * accept() writes the four parts back as a dotted address before closing. Cancel goes to reject(),
 * which leaves the settings as they were.
 */
#include "connection/ethernet_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "settings/dialog_units.h"
#include "settings/ip_address_edit.h"
#include "settings/page_helpers.h"

namespace kq {

CEthernettDlg::CEthernettDlg(ConnectionSettings& settings, QWidget* parent) : QDialog(parent), settings_(settings) {
    setObjectName("CEthernettDlg");
    setWindowTitle(uiText("PO_IDD_DIALOG_ETHERNET", "Ethernet"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* label = new QLabel("IP:", this);
    address_ = new IpAddressEdit(this);
    address_->setObjectName("addressEdit");
    address_->setAddress(QString::fromStdString(settings_.printerAddress()));
    // The buddy lets the label's keyboard shortcut, if it has one, move focus to the address edit.
    label->setBuddy(address_);
    auto* ok = new QPushButton(uiText("PO_GSTR_OK", "OK"), this);
    ok->setObjectName("okButton");
    // As the default button, OK is pressed by Enter, so Enter also goes through the overridden
    // accept().
    ok->setDefault(true);
    auto* cancel = new QPushButton(uiText("PO_GSTR_CANCEL", "Exit"), this);
    cancel->setObjectName("cancelButton");

    // The 177 x 64 unit layout.
    setFixedSize(dluSize(*this, 177, 64));
    placeInDlu(*label, 29, 18, 27, 8);
    placeInDlu(*address_, 58, 14, 103, 15);
    placeInDlu(*ok, 58, 36, 50, 14);
    placeInDlu(*cancel, 112, 36, 50, 14);

    connect(ok, &QPushButton::clicked, this, &CEthernettDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CEthernettDlg::reject);
}

void CEthernettDlg::accept() {
    const auto parts = address_->address();
    settings_.setPrinterAddress(QStringLiteral("%1.%2.%3.%4")
                                    .arg(parts[0])
                                    .arg(parts[1])
                                    .arg(parts[2])
                                    .arg(parts[3])
                                    .toStdString());
    // The base accept() closes the dialog with Accepted only after the settings are updated.
    QDialog::accept();
}

}  // namespace kq
