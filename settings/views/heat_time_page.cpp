/*
 * Builds the one-field heat time page and sends its value when Set is clicked. The edit starts at
 * the default HeatTimeInput value, and the range kHeatTimeMin to kHeatTimeMax is shown beside its
 * unit.
 */
#include "settings/views/heat_time_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/model/heat_time_commands.h"
#include "widgets/field_hints.h"
#include "widgets/page_helpers.h"
#include "widgets/page_widgets.h"

namespace kq {

HeatTimePage::HeatTimePage(PageContext context, QWidget* parent) : SettingsPage(context, parent) {
    auto* page = new QVBoxLayout(this);
    auto* frame = makeFrame(this, QStringLiteral("heatTimeFrame"));
    auto* row = new QHBoxLayout(frame);
    heatTimeEdit_ =
        makeEdit(frame, QStringLiteral("heatTimeEdit"), QString::fromStdString(HeatTimeInput{}.microseconds));
    fitToDigits(*heatTimeEdit_, 4);
    setHint(*heatTimeEdit_, "PO_GSTR_TIP_HEAT_TIME");
    auto* setButton = makeButton(frame, QStringLiteral("setButton"));
    row->addWidget(
        makeLabel(frame, QStringLiteral("heatTimeLabel"), "PO_IDC_STATIC_HEART_TIME", "Heat Time:"));
    row->addWidget(heatTimeEdit_);
    row->addWidget(makeFixedLabel(frame, QStringLiteral("heatTimeUnitLabel"), QStringLiteral("us")));
    row->addWidget(makeRangeHint(frame, *heatTimeEdit_, kHeatTimeMin, kHeatTimeMax));
    row->addStretch(1);
    row->addWidget(setButton);
    page->addWidget(frame);
    page->addWidget(makeExplanation(this, QStringLiteral("explanationLabel"), "PO_GSTR_TIP_HEAT_TIME"));
    page->addStretch(1);
    linkLabels(*this);

    // Reads the typed text at click time, builds the command and submits it with an empty setting
    // name, since this page has only one Set. heatTimeEdit_ is passed as the field for a refusal.
    connect(setButton, &QPushButton::clicked, this,
            [this] { submit(buildHeatTime(readText(*heatTimeEdit_)), {}, heatTimeEdit_); });
}

}  // namespace kq
