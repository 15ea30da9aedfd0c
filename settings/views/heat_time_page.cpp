#include "settings/views/heat_time_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/model/heat_time_commands.h"
#include "widgets/page_widgets.h"

namespace kq {

HeatTimePage::HeatTimePage(PageContext context, QWidget* parent) : SettingsPage(context, parent) {
    auto* page = new QVBoxLayout(this);
    auto* frame = makeFrame(this, QStringLiteral("heatTimeFrame"));
    auto* row = new QHBoxLayout(frame);
    heatTimeEdit_ =
        makeEdit(frame, QStringLiteral("heatTimeEdit"), QString::fromStdString(HeatTimeInput{}.microseconds));
    auto* setButton = makeButton(frame, QStringLiteral("setButton"));
    row->addWidget(
        makeLabel(frame, QStringLiteral("heatTimeLabel"), "PO_IDC_STATIC_HEART_TIME", "Heat Time:"));
    row->addWidget(heatTimeEdit_, 1);
    row->addWidget(makeFixedLabel(frame, QStringLiteral("heatTimeUnitLabel"), QStringLiteral("us")));
    row->addWidget(setButton);
    page->addWidget(frame);
    page->addStretch(1);
    linkLabels(*this);

    connect(setButton, &QPushButton::clicked, this,
            [this] { submit(buildHeatTime(readText(*heatTimeEdit_))); });
}

}  // namespace kq
