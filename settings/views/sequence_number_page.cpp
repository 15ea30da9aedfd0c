#include "settings/views/sequence_number_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/model/sequence_number_commands.h"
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
    sequenceCountEdit_->setEnabled(false);
    auto* setButton = makeButton(frame, QStringLiteral("setButton"));
    row->addWidget(makeLabel(frame, QStringLiteral("sequenceNumberLabel"), "PO_IDC_STATIC_QUEUE_NUMBER",
                             "Sequence Number:"));
    row->addWidget(sequenceNumberEdit_, 1);
    row->addWidget(sequenceCountEdit_, 1);
    row->addWidget(setButton);
    page->addWidget(frame);
    page->addStretch(1);
    linkLabels(*this);

    connect(setButton, &QPushButton::clicked, this, [this] {
        submit(buildSequenceNumber(
            {.sequence = readText(*sequenceNumberEdit_), .second = readText(*sequenceCountEdit_)}));
    });
}

}  // namespace kq
