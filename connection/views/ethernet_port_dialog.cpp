/*
 * Shows a dialog with one four-part address editor, filled from the printer address in the
 * settings, and OK and Exit buttons sized in dialog units. Only accept() writes back. It joins the
 * four parts as dotted text and stores them before closing, so rejecting leaves the settings
 * unchanged.
 */
#include "connection/views/ethernet_port_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "widgets/dialog_units.h"
#include "widgets/ip_address_edit.h"
#include "widgets/mnemonics.h"
#include "widgets/page_helpers.h"

namespace kq {

EthernetPortDialog::EthernetPortDialog(ConnectionSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setObjectName("CEthernettDlg");
    setWindowTitle(uiText("PO_IDD_DIALOG_ETHERNET", "Ethernet"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* label = new QLabel("IP:", this);
    address_ = new IpAddressEdit(this);
    address_->setObjectName("addressEdit");
    address_->setAddress(QString::fromStdString(settings_.printerAddress()));
    // The buddy is the editor's first part, so the label's mnemonic moves focus to where typing
    // starts.
    label->setBuddy(address_->part(0));
    auto* ok = new QPushButton(uiText("PO_GSTR_OK", "OK"), this);
    ok->setObjectName("okButton");
    ok->setDefault(true);
    auto* cancel = new QPushButton(uiText("PO_GSTR_CANCEL", "Exit"), this);
    cancel->setObjectName("cancelButton");

    // The arrangement of the 177 x 64 unit layout: the address on top, the
    // buttons below it, both starting where the address starts.
    auto* grid = new QGridLayout(this);
    const QSize margin = dluSize(*this, 14, 12);
    grid->setContentsMargins(margin.width(), margin.height(), margin.width(), margin.height());
    grid->addWidget(label, 0, 0);
    grid->addWidget(address_, 0, 1, 1, 2);
    grid->addWidget(ok, 1, 1);
    grid->addWidget(cancel, 1, 2);
    // The width is the larger of 103 dialog units and the editor's own minimum, so a large font
    // never clips the four parts.
    address_->setFixedWidth(std::max(dluSize(*this, 103, 0).width(), address_->minimumSizeHint().width()));
    for (QPushButton* button : {ok, cancel}) button->setMinimumWidth(dluSize(*this, 50, 0).width());
    setMinimumSize(dluSize(*this, 177, 64));
    // SetFixedSize keeps the dialog at its laid-out size, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    assignMnemonics(*this);

    connect(ok, &QPushButton::clicked, this, &EthernetPortDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &EthernetPortDialog::reject);
}

void EthernetPortDialog::accept() {
    const auto parts = address_->address();
    // Each part fills one of %1 to %4 in order, which gives the dotted form the settings keep.
    settings_.setPrinterAddress(
        QStringLiteral("%1.%2.%3.%4").arg(parts[0]).arg(parts[1]).arg(parts[2]).arg(parts[3]).toStdString());
    QDialog::accept();
}

}  // namespace kq
