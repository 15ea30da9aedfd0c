/*
 * Builds the Printer Info dialog from a found printer's report and sends new parameters when OK is
 * pressed. accept() reads the fields, builds the message and hands it to the shared
 * BackgroundExchange. finished() re-enables the controls, shows any failure and closes the dialog.
 * While sending_ is set, setSending has disabled the direct child widgets and done() ignores every
 * close, so the dialog stays alive for the callback that refers to it.
 */
#include "netprinters/views/network_parameters_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "netprinters/model/network_parameters.h"
#include "widgets/dialog_units.h"
#include "widgets/field_hints.h"
#include "widgets/ip_address_edit.h"
#include "widgets/mnemonics.h"
#include "widgets/page_helpers.h"
#include "widgets/page_widgets.h"

namespace kq {

NetworkParametersDialog::NetworkParametersDialog(const FoundPrinter& printer, BackgroundExchange& exchange,
                                                 Notifier& notifier, QWidget* parent)
    : QDialog(parent), printer_(printer), exchange_(exchange), notifier_(notifier) {
    setObjectName("CParamSetDlg");
    setWindowTitle(uiText("PO_GSTR_PARAM_SET_DLG_CAPTION", "Printer Info"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The boxes start from the printer's report. parametersOf writes MAC bytes in decimal, so a
    // byte of 255 fills all three characters of its box.
    const NetworkParametersInput initial = parametersOf(printer_);
    auto* macRow = new QHBoxLayout;
    for (std::size_t i = 0; i < macEdits_.size(); ++i) {
        // Three characters are all that is read of each box.
        auto* edit =
            makeEdit(this, QStringLiteral("macEdit%1").arg(i), QString::fromStdString(initial.macFields[i]));
        edit->setMaxLength(3);
        edit->setAlignment(Qt::AlignCenter);
        // Five zeros' width plus 12 pixels leaves some room around three centred digits.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
        setHint(*edit, "PO_GSTR_TIP_MAC");
        setRange(*edit, 0, 255);
        macEdits_[i] = edit;
        macRow->addWidget(edit);
    }
    macRow->addStretch(1);
    const auto addressEdit = [this](const char* name, const Ipv4Octets& address) {
        auto* edit = makeControl<IpAddressEdit>(this, QString::fromLatin1(name));
        edit->setAddress(address);
        // At least 103 dialog units wide, but never narrower than the edit's own minimum.
        edit->setFixedWidth(std::max(dluSize(*this, 103, 0).width(), edit->minimumSizeHint().width()));
        return edit;
    };
    ipEdit_ = addressEdit("ipAddressEdit", initial.address.ip);
    maskEdit_ = addressEdit("subnetMaskEdit", initial.address.mask);
    gatewayEdit_ = addressEdit("gatewayEdit", initial.address.gateway);
    // The printer's actual mode is not known: the list always starts at "Auto Detect".
    duplexCombo_ = makeChoiceCombo(this, QStringLiteral("duplexCombo"), kDuplexModes, Duplex::Auto);
    okButton_ = makeButton(this, QStringLiteral("okButton"), "PO_GSTR_PARAM_SET_OK", "OK");
    okButton_->setDefault(true);
    cancelButton_ = makeButton(this, QStringLiteral("cancelButton"), "PO_GSTR_CANCEL", "Exit");
    setHint(*ipEdit_, "PO_GSTR_TIP_PARAM_IP");
    setHint(*maskEdit_, "PO_GSTR_TIP_SUBNET_MASK");
    setHint(*gatewayEdit_, "PO_GSTR_TIP_GATEWAY");
    setHint(*duplexCombo_, "PO_GSTR_TIP_DUPLEX");
    setHint(*okButton_, "PO_GSTR_TIP_PARAM_OK");
    setHint(*cancelButton_, "PO_GSTR_TIP_PARAM_CANCEL");

    auto* grid = new QGridLayout(this);
    const QSize margin = dluSize(*this, 10, 8);
    grid->setContentsMargins(margin.width(), margin.height(), margin.width(), margin.height());
    int row = 0;
    const auto addRow = [&](const char* name, const char* label, auto* field) {
        grid->addWidget(makeFixedLabel(this, QString::fromLatin1(name), QString::fromLatin1(label)), row, 0);
        // The MAC row is a layout and the other fields are widgets. The type test picks addLayout
        // or addWidget at compile time.
        if constexpr (std::is_base_of_v<QLayout, std::remove_pointer_t<decltype(field)>>)
            grid->addLayout(field, row, 1);
        else
            grid->addWidget(field, row, 1, Qt::AlignLeft);
        ++row;
    };
    addRow("macLabel", "MAC:", macRow);
    addRow("ipLabel", "IP:", ipEdit_);
    addRow("subnetMaskLabel", "Sub Mask:", maskEdit_);
    addRow("gatewayLabel", "GateWay:", gatewayEdit_);
    addRow("duplexLabel", "Duplex Mode:", duplexCombo_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    grid->addLayout(buttons, row, 0, 1, 2);
    // SetFixedSize keeps the dialog at its layout's size hint, so it cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    linkLabels(*this);

    assignMnemonics(*this);

    connect(okButton_, &QPushButton::clicked, this, &NetworkParametersDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &NetworkParametersDialog::reject);
}

void NetworkParametersDialog::accept() {
    // A second OK while a message is on its way is ignored.
    if (sending_) return;
    NetworkParametersInput input;
    input.duplex = chosenValue(*duplexCombo_, kDuplexModes, Duplex::Auto);
    for (std::size_t i = 0; i < macEdits_.size(); ++i) input.macFields[i] = readText(*macEdits_[i]);
    input.address = {ipEdit_->address(), maskEdit_->address(), gatewayEdit_->address()};
    const BuildResult message = buildNetworkParameters(input);
    // A refused message, such as an IP whose first octet is 0, is shown and the dialog stays open
    // for correction.
    if (!message) {
        notifier_.show({NoticeKind::Error, message.error(), {}});
        return;
    }
    // Set before the exchange starts, so no control can be used and no close can happen while it
    // runs.
    setSending(true);
    // To where the printer was found: a new IP takes effect only after its restart.
    const bool started =
        exchange_.start(dottedText(printer_.ip), *message, this,
                        [this](const std::expected<void, std::string>& outcome) { finished(outcome); });
    // When another exchange is running, the same path as a failed send follows. The reason is
    // shown, the controls come back and the dialog closes with Accepted.
    if (!started) finished(std::unexpected("another exchange with a printer is still running"));
}

void NetworkParametersDialog::finished(const std::expected<void, std::string>& outcome) {
    // Cleared before QDialog::accept(), whose close runs through the overridden done(). With
    // sending_ still set, that close would be ignored and the dialog would stay open.
    setSending(false);
    if (!outcome) notifier_.show({NoticeKind::Error, "PO_GSTR_SEND_TCP_DATA_ERROR", outcome.error()});
    // Accepted even after a failure, so the search page repeats its search either way.
    QDialog::accept();
}

void NetworkParametersDialog::done(int result) {
    // OK, Cancel, Escape and the window's close button all end here, so one check holds the dialog
    // open during a send.
    if (sending_) return;
    QDialog::done(result);
}

void NetworkParametersDialog::setSending(bool sending) {
    sending_ = sending;
    // Only direct children are switched, which are the controls created with this dialog as their
    // parent.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->setEnabled(!sending);
    if (sending)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

}  // namespace kq
