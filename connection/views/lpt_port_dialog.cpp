/*
 * Builds the LPT time-out dialog: a framed line edit seeded with the given time-out beside stacked
 * OK and Cancel buttons. On OK the raw text goes to the time-out store, and any failure is shown
 * through the notifier. The store and the notifier are held by reference and must outlive the
 * dialog.
 */
#include "connection/views/lpt_port_dialog.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <algorithm>

#include "widgets/dialog_units.h"
#include "widgets/mnemonics.h"
#include "widgets/page_helpers.h"

namespace kq {

LptPortDialog::LptPortDialog(int timeout, const LptTimeoutStore& store, Notifier& notifier, QWidget* parent)
    : QDialog(parent), store_(store), notifier_(notifier) {
    setObjectName("lptPortDialog");
    setWindowTitle(uiText("PO_GSTR_CONFIG_LPT", "Configure LPT Port"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The dialog is application-modal, so no other window of the program takes input while it is
    // open.
    setWindowModality(Qt::ApplicationModal);

    auto* group = new QGroupBox(uiText("PO_GSTR_TIMEOUT", "Timeout(seconds)"), this);
    auto* label = new QLabel(uiText("PO_GSTR_RETRY", "Transmission Retry"), this);
    timeout_ = new QLineEdit(QString::number(timeout), this);
    timeout_->setObjectName("timeoutEdit");
    // Digits only, at most six of them (up to 999999 seconds). A longer
    // stored value is still shown whole rather than cut short.
    timeout_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,6}"), timeout_));
    // For example, a stored time-out of 1234567 has seven characters, so the limit becomes 7
    // instead of 6 and the value is not cut.
    timeout_->setMaxLength(std::max(6, static_cast<int>(timeout_->text().size())));
    label->setBuddy(timeout_);
    auto* ok = new QPushButton(uiText("PO_GSTR_LPT_OK", "OK"), this);
    ok->setObjectName("okButton");
    ok->setDefault(true);
    auto* cancel = new QPushButton(uiText("PO_GSTR_LPT_CANCEL", "CANCEL"), this);
    cancel->setObjectName("cancelButton");

    // The arrangement of the 193 x 47 unit layout: the framed time-out on
    // the left, the buttons stacked on the right.
    auto* row = new QHBoxLayout(group);
    row->addWidget(label);
    row->addWidget(timeout_);
    timeout_->setMinimumWidth(dluSize(*this, 32, 0).width());
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // The stretch pushes both buttons to the top of their column.
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);
    setMinimumSize(dluSize(*this, 193, 47));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    assignMnemonics(*this);

    connect(ok, &QPushButton::clicked, this, &LptPortDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &LptPortDialog::reject);
}

void LptPortDialog::accept() {
    const Outcome outcome = store_.writeTimeout(timeout_->text());
    // failure is read only when ok() is false. Its message and the store's reason become an error
    // notice, and the dialog is then accepted as usual.
    if (!outcome.ok()) notifier_.show({NoticeKind::Error, *outcome.failure, outcome.reason});
    QDialog::accept();
}

}  // namespace kq
