/*
 * Edits a serial port's line settings in five combo boxes, and each item carries its value as item
 * data. The constructor fills the lists and then selects the initial values through selectData.
 * settings() later reads the current item data back into a copy of the initial settings. Changes
 * take effect only when a caller reads settings() after the dialog is accepted.
 */
#include "connection/views/serial_port_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "connection/io/line_settings_io.h"
#include "widgets/dialog_units.h"
#include "widgets/mnemonics.h"
#include "widgets/page_helpers.h"
#include "widgets/page_widgets.h"

namespace kq {
namespace {

// Selects the entry whose data is `value`, adding it when the list lacks it
// (a port may run at a rate the list does not show).
void selectData(QComboBox& box, int value) {
    int position = box.findData(value);
    if (position < 0) {
        box.addItem(QString::number(value), value);
        // The appended entry is last. For example, a list of 12 entries with no match gives the
        // new entry index 12.
        position = box.count() - 1;
    }
    box.setCurrentIndex(position);
}

}  // namespace

SerialPortDialog::SerialPortDialog(const QString& deviceName, const LineSettings& initial, QWidget* parent)
    : QDialog(parent), initial_(initial) {
    setObjectName("serialPortDialog");
    setWindowTitle(uiText("PO_GSTR_SERIAL_DLG_CAPTION", "Port Settings") + " - " + deviceName);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    baud_ = makeControl<QComboBox>(this, "baudCombo");
    for (int rate : kStandardBaudRates) baud_->addItem(QString::number(rate), rate);
    dataBits_ = makeControl<QComboBox>(this, "dataBitsCombo");
    // Data bits run from 5 to 8, and each item's data is the number itself.
    for (int bits = 5; bits <= 8; ++bits) dataBits_->addItem(QString::number(bits), bits);
    parity_ = makeControl<QComboBox>(this, "parityCombo");
    // Enum values are stored as int data, so findData can match them and currentData can be cast
    // back.
    parity_->addItem(uiText("PO_GSTR_SERIAL_DLG_NONE", "None"), static_cast<int>(Parity::None));
    parity_->addItem(uiText("PO_GSTR_SERIAL_DLG_ODD", "Odd"), static_cast<int>(Parity::Odd));
    parity_->addItem(uiText("PO_GSTR_SERIAL_DLG_EVEN", "Even"), static_cast<int>(Parity::Even));
    stopBits_ = makeControl<QComboBox>(this, "stopBitsCombo");
    stopBits_->addItem("1", static_cast<int>(StopBits::One));
    stopBits_->addItem("2", static_cast<int>(StopBits::Two));
    flow_ = makeControl<QComboBox>(this, "flowControlCombo");
    flow_->addItem(uiText("PO_GSTR_SERIAL_DLG_NONE", "None"), static_cast<int>(FlowControl::None));
    flow_->addItem("Xon / Xoff", static_cast<int>(FlowControl::XonXoff));
    flow_->addItem(uiText("PO_GSTR_SERIAL_DLG_HARDWARE", "Hardware"),
                   static_cast<int>(FlowControl::Hardware));

    // Selection runs only after every list is filled. An enum value with no item is appended, with
    // its number as the shown text.
    selectData(*baud_, initial.baud);
    selectData(*dataBits_, initial.dataBits);
    selectData(*parity_, static_cast<int>(initial.parity));
    selectData(*stopBits_, static_cast<int>(initial.stopBits));
    selectData(*flow_, static_cast<int>(initial.flow));

    auto* form = new QFormLayout;
    form->addRow(uiText("PO_GSTR_SERIAL_DLG_BAUD_RATE", "Bits per second:"), baud_);
    form->addRow(uiText("PO_GSTR_SERIAL_DLG_DATA_BITS", "Data bits:"), dataBits_);
    form->addRow(uiText("PO_GSTR_PARITY", "Parity:"), parity_);
    form->addRow(uiText("PO_GSTR_SERIAL_DLG_STOP_BITS", "Stop bits:"), stopBits_);
    form->addRow(uiText("PO_GSTR_SERIAL_DLG_FLOW_CONTROL", "Flow control:"), flow_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The standard buttons keep their roles and signals but take uiText labels and object names.
    buttons->button(QDialogButtonBox::Ok)->setText(uiText("PO_GSTR_OK", "OK"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName("okButton");
    buttons->button(QDialogButtonBox::Cancel)->setText(uiText("PO_GSTR_SERIAL_DLG_CANCEL", "Cancel"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cancelButton");
    // The box's signals go straight to QDialog, so closing only sets the result, and the caller
    // then reads settings().
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
    assignMnemonics(*this);
    // Wide enough for the whole title with its device name, beside the
    // window manager's buttons.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + dluSize(*this, 80, 0).width());
}

LineSettings SerialPortDialog::settings() const {
    // Starting from initial_ lets any fields that the dialog does not show pass through unchanged.
    LineSettings out = initial_;
    // Every item was added with data, and selectData always leaves one selected, so each field
    // reads a real value.
    out.baud = baud_->currentData().toInt();
    out.dataBits = dataBits_->currentData().toInt();
    out.parity = static_cast<Parity>(parity_->currentData().toInt());
    out.stopBits = static_cast<StopBits>(stopBits_->currentData().toInt());
    out.flow = static_cast<FlowControl>(flow_->currentData().toInt());
    return out;
}

}  // namespace kq
