/*
 * Builds the sequence number page: an editable field for the number and a disabled field for the
 * fixed second part, both filled from a default-constructed SequenceNumberInput, and a Set button
 * that hands both texts to buildSequenceNumber and passes the result to submit.
 */
#include "settings/views/sequence_number_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/model/sequence_number_commands.h"
#include "widgets/field_hints.h"
#include "widgets/page_helpers.h"
#include "widgets/page_widgets.h"

namespace kq {

SequenceNumberPage::SequenceNumberPage(PageContext context, QWidget* parent) : SettingsPage(context, parent) {
    const SequenceNumberInput defaults;
    auto* page = new QVBoxLayout(this);
    auto* frame = makeFrame(this, QStringLiteral("sequenceFrame"));
    auto* row = new QHBoxLayout(frame);
    sequenceNumberEdit_ =
        makeEdit(frame, QStringLiteral("sequenceNumberEdit"), QString::fromStdString(defaults.sequence));
    sequenceCountEdit_ =
        makeEdit(frame, QStringLiteral("sequenceCountEdit"), QString::fromStdString(defaults.second));
    // The second field only shows its value; it is disabled but still read on every send, so its
    // default text travels with the command.
    sequenceCountEdit_->setEnabled(false);
    fitToDigits(*sequenceNumberEdit_, 6);
    fitToDigits(*sequenceCountEdit_, 6);
    setHint(*sequenceNumberEdit_, "PO_GSTR_TIP_SEQUENCE_NUMBER");
    setHint(*sequenceCountEdit_, "PO_GSTR_TIP_SEQUENCE_SECOND");
    auto* setButton = makeButton(frame, QStringLiteral("setButton"));
    row->addWidget(makeLabel(frame, QStringLiteral("sequenceNumberLabel"), "PO_IDC_STATIC_QUEUE_NUMBER",
                             "Sequence Number:"));
    row->addWidget(sequenceNumberEdit_);
    row->addWidget(sequenceCountEdit_);
    row->addStretch(1);
    row->addWidget(setButton);
    page->addWidget(frame);
    page->addWidget(makeExplanation(this, QStringLiteral("explanationLabel"), "PO_GSTR_TIP_SEQUENCE_NUMBER"));
    page->addStretch(1);
    linkLabels(*this);

    connect(setButton, &QPushButton::clicked, this, [this] {
        // On a refusal the operator is put back in the number field, since the second field cannot
        // be edited.
        submit(buildSequenceNumber(
                   {.sequence = readText(*sequenceNumberEdit_), .second = readText(*sequenceCountEdit_)}),
               {}, sequenceNumberEdit_);
    });
}

}  // namespace kq
