/*
 * Builds the printer-side serial framing page: four choice lists for data bits, parity, stop bits
 * and handshake in a labelled grid, each preset from a default SerialFramingInput, and one Set
 * button. sendFraming reads the lists into a fresh input, lets buildSerialFraming produce the
 * command and hands it to submit, which shows a refusal or sends it.
 */
#include "settings/views/serial_framing_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/model/serial_framing_commands.h"
#include "widgets/field_hints.h"
#include "widgets/page_widgets.h"

namespace kq {

SerialFramingPage::SerialFramingPage(PageContext context, QWidget* parent) : SettingsPage(context, parent) {
    const SerialFramingInput defaults;
    auto* page = new QVBoxLayout(this);
    auto* frame = makeFrame(this, QStringLiteral("framingFrame"));
    auto* grid = new QGridLayout(frame);
    dataBitsCombo_ = makeChoiceCombo(frame, QStringLiteral("dataBitsCombo"), kDataBits, defaults.dataBits);
    parityCombo_ = makeChoiceCombo(frame, QStringLiteral("parityCombo"), kParities, defaults.parity);
    stopBitsCombo_ = makeChoiceCombo(frame, QStringLiteral("stopBitsCombo"), kStopBits, defaults.stopBits);
    handshakeCombo_ =
        makeChoiceCombo(frame, QStringLiteral("handshakeCombo"), kHandshakes, defaults.handshake);
    setHint(*dataBitsCombo_, "PO_GSTR_TIP_DATA_BITS");
    setHint(*parityCombo_, "PO_GSTR_TIP_PARITY");
    setHint(*stopBitsCombo_, "PO_GSTR_TIP_STOP_BITS");
    setHint(*handshakeCombo_, "PO_GSTR_TIP_HANDSHAKE");
    grid->addWidget(makeLabel(frame, QStringLiteral("dataBitsLabel"), "PO_IDC_STATIC_SERIAL_NUMBER_BITS",
                              "Number of data bits:"),
                    0, 0);
    grid->addWidget(dataBitsCombo_, 0, 1);
    grid->addWidget(makeLabel(frame, QStringLiteral("parityLabel"), "PO_GSTR_PARITY", "Parity:"), 1, 0);
    grid->addWidget(parityCombo_, 1, 1);
    grid->addWidget(makeLabel(frame, QStringLiteral("stopBitsLabel"), "PO_GSTR_STOP_BITS", "Stop bits:"), 2,
                    0);
    grid->addWidget(stopBitsCombo_, 2, 1);
    grid->addWidget(
        makeLabel(frame, QStringLiteral("handshakeLabel"), "PO_IDC_STATIC_SERIAL_HAND_SHAKE", "Hand shake:"),
        3, 0);
    grid->addWidget(handshakeCombo_, 3, 1);
    // Only the list column stretches, so the labels keep their width and the lists take the rest.
    grid->setColumnStretch(1, 1);
    page->addWidget(frame);
    auto* setButton = makeButton(this, QStringLiteral("setButton"));
    page->addWidget(setButton);
    page->addStretch(1);
    linkLabels(*this);

    connect(setButton, &QPushButton::clicked, this, &SerialFramingPage::sendFraming);
}

void SerialFramingPage::sendFraming() {
    SerialFramingInput input;
    // Each list is read against its own table, with the default-constructed input's own value as
    // the third argument, so the fresh input starts from the same defaults the lists were preset
    // with.
    input.dataBits = chosenValue(*dataBitsCombo_, kDataBits, input.dataBits);
    input.parity = chosenValue(*parityCombo_, kParities, input.parity);
    input.stopBits = chosenValue(*stopBitsCombo_, kStopBits, input.stopBits);
    input.handshake = chosenValue(*handshakeCombo_, kHandshakes, input.handshake);
    // No setting name or refused field is passed: the page has a single Set button and its lists
    // hold no typed text to return to.
    submit(buildSerialFraming(input));
}

}  // namespace kq
