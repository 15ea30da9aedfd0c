/*
 * Builds one frame with a labelled list and a Set button. A click turns the list's current entry
 * into the 2D barcode command and passes it to submit. Barcode2dInput's default choice both
 * selects the list's starting entry and goes to chosenValue when the list is read.
 */
#include "settings/views/barcode2d_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/model/barcode2d_commands.h"
#include "widgets/field_hints.h"
#include "widgets/page_widgets.h"

namespace kq {

Barcode2dPage::Barcode2dPage(PageContext context, QWidget* parent) : SettingsPage(context, parent) {
    auto* page = new QVBoxLayout(this);
    auto* frame = makeFrame(this, QStringLiteral("barcodeFrame"));
    auto* row = new QHBoxLayout(frame);
    typeCombo_ =
        makeChoiceCombo(frame, QStringLiteral("typeCombo"), kBarcode2dChoices, Barcode2dInput{}.choice);
    setHint(*typeCombo_, "PO_GSTR_TIP_BARCODE2D");
    auto* setButton = makeButton(frame, QStringLiteral("setButton"));
    row->addWidget(makeLabel(frame, QStringLiteral("typeLabel"), "PO_IDC_STATIC_2DBAR_TYPE", "Set Type:"));
    row->addWidget(typeCombo_);
    row->addStretch(1);
    row->addWidget(setButton);
    page->addWidget(frame);
    page->addWidget(makeExplanation(this, QStringLiteral("explanationLabel"), "PO_GSTR_TIP_BARCODE2D"));
    page->addStretch(1);
    // Called once every label and control on the page exists.
    linkLabels(*this);

    // The list is read when the button is clicked, so each press sends what is shown at that
    // moment.
    connect(setButton, &QPushButton::clicked, this, [this] {
        submit(
            buildBarcode2d({.choice = chosenValue(*typeCombo_, kBarcode2dChoices, Barcode2dInput{}.choice)}));
    });
}

}  // namespace kq
