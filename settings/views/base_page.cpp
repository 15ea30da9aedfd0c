/*
 * Lays out the base settings in a grid of labels, lists and check boxes inside a sunken frame.
 * Every control starts at the BaseSettingsInput default. input() reads all the controls back into
 * a BaseSettingsInput when Set is clicked, so Set sends exactly what is on screen. Self Test sends
 * its own command without reading any control. Both buttons go through submit, and the page keeps
 * no state beyond its control pointers.
 */
#include "settings/views/base_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/model/base_commands.h"
#include "widgets/choice_combo.h"
#include "widgets/field_hints.h"
#include "widgets/page_helpers.h"
#include "widgets/page_widgets.h"

namespace kq {

BasePage::BasePage(PageContext context, QWidget* parent) : SettingsPage(context, parent) {
    // A default-constructed input gives each control its starting value, so the page opens showing
    // the builder's defaults.
    const BaseSettingsInput defaults;

    // This page alone has a sunken edge around it.
    auto* edge = new QFrame(this);
    edge->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* outer = new QVBoxLayout(this);
    // With zero margins, the sunken edge reaches the page's own border.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(edge);

    auto* frame = new QGroupBox(edge);
    codePage_ = makeControl<QComboBox>(frame, "codePageCombo");
    baudRate_ = makeControl<QComboBox>(frame, "baudRateCombo");
    parity_ = makeControl<QComboBox>(frame, "parityCombo");
    font_ = makeControl<QComboBox>(frame, "characterCombo");
    density_ = makeControl<QComboBox>(frame, "densityCombo");
    charsPerLine_ = makeControl<QComboBox>(frame, "charsPerLineCombo");
    // Each list shows up to 16 entries before it scrolls.
    for (QComboBox* list : {codePage_, baudRate_, parity_, font_, density_, charsPerLine_})
        list->setMaxVisibleItems(16);
    // Each list gets its table's captions and starts on the default value for that field.
    fillChoices(*codePage_, kCodePages, defaults.codePage);
    fillChoices(*baudRate_, kBaudRates, defaults.baudRate);
    fillChoices(*parity_, kParities, defaults.parity);
    fillChoices(*font_, kFonts, defaults.font);
    fillChoices(*density_, kDensities, defaults.density);
    fillChoices(*charsPerLine_, kCharsPerLine, defaults.charsPerLine);

    buzzer_ = makeCheck(frame, "buzzerCheck", "PO_IDC_CHECK_BASE_BUZZER", "Buzzer", defaults.buzzer);
    drawer_ = makeCheck(frame, "drawerCheck", "PO_IDC_CHECK_BASE_DRAWER", "Drawer", defaults.drawer);
    cutter_ = makeCheck(frame, "cutterCheck", "PO_IDC_CHECK_BASE_CUTTER", "Cutter", defaults.cutter);
    buzzerAfterPrint_ = makeCheck(frame, "buzzerAfterPrintCheck", "PO_IDC_CHECK_BASE_BUZZER_AFTER_PRINT",
                                  "Buzzer After Print", defaults.buzzerAfterPrint);
    autoReprint_ = makeCheck(frame, "autoReprintCheck", "PO_IDC_CHECK_BASE_AUTO_REPRINT",
                             "Auto Reprint The Last Receipt", defaults.autoReprint);

    auto* setButton = makeControl<QPushButton>(frame, "setButton", uiText("PO_GSTR_SET", "Set"));
    // Self Test is parented to the edge, not to the group box, so it sits below the settings that
    // Set sends.
    auto* selfTestButton =
        makeControl<QPushButton>(edge, "selfTestButton", uiText("PO_GSTR_SELF_TEST", "Self Test"));
    // Each pair joins a control with the text id of its hint, and the loop below applies all
    // thirteen.
    const std::pair<QWidget*, std::string_view> hints[] = {
        {codePage_, "PO_GSTR_TIP_CODE_PAGE"},
        {baudRate_, "PO_GSTR_TIP_BAUD_RATE"},
        {parity_, "PO_GSTR_TIP_PARITY"},
        {font_, "PO_GSTR_TIP_FONT"},
        {density_, "PO_GSTR_TIP_DENSITY"},
        {charsPerLine_, "PO_GSTR_TIP_CHARS_PER_LINE"},
        {buzzer_, "PO_GSTR_TIP_BUZZER"},
        {drawer_, "PO_GSTR_TIP_DRAWER"},
        {cutter_, "PO_GSTR_TIP_CUTTER"},
        {buzzerAfterPrint_, "PO_GSTR_TIP_BUZZER_AFTER_PRINT"},
        {autoReprint_, "PO_GSTR_TIP_AUTO_REPRINT"},
        {setButton, "PO_GSTR_TIP_BASE_SET"},
        {selfTestButton, "PO_GSTR_TIP_SELF_TEST"},
    };
    for (const auto& [control, id] : hints) setHint(*control, id);

    // Rows as on screen: each row's label and list first, then its check boxes.
    auto* grid = new QGridLayout(frame);
    // Only the list columns 1 and 3 stretch; the label columns keep their natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->addWidget(makeLabel(frame, "codePageLabel", "PO_GSTR_CODE_PAGE", "Code Page:"), 0, 0);
    // The code page list spans columns 1 to 5, the full width to the right of its label.
    grid->addWidget(codePage_, 0, 1, 1, 5);
    grid->addWidget(makeLabel(frame, "baudRateLabel", "PO_GSTR_BAUD_RATE", "Baud Rate:"), 1, 0);
    grid->addWidget(baudRate_, 1, 1);
    grid->addWidget(makeLabel(frame, "parityLabel", "PO_GSTR_PARITY", "Parity:"), 1, 2);
    grid->addWidget(parity_, 1, 3);
    grid->addWidget(makeLabel(frame, "characterLabel", "PO_GSTR_CHARACTER", "Character:"), 2, 0);
    grid->addWidget(font_, 2, 1);
    auto* switches = new QHBoxLayout;
    switches->addWidget(buzzer_);
    switches->addWidget(drawer_);
    switches->addWidget(cutter_);
    switches->addStretch(1);
    // The three switches share one cell spanning columns 2 to 5, packed to the left by the
    // trailing stretch.
    grid->addLayout(switches, 2, 2, 1, 4);
    grid->addWidget(makeLabel(frame, "densityLabel", "PO_GSTR_DENSITY", "Density:"), 3, 0);
    grid->addWidget(density_, 3, 1);
    grid->addWidget(buzzerAfterPrint_, 3, 2, 1, 4);
    grid->addWidget(makeLabel(frame, "charsPerLineLabel", "PO_GSTR_CHS", "CHS/Line:"), 4, 0);
    grid->addWidget(charsPerLine_, 4, 1);
    grid->addWidget(autoReprint_, 4, 2, 1, 4);
    // Set spans all six columns, below every control that it reads.
    grid->addWidget(setButton, 5, 0, 1, 6);
    linkLabels(*this);

    auto* column = new QVBoxLayout(edge);
    column->addWidget(frame);
    column->addWidget(selfTestButton);
    column->addStretch(1);

    // input() runs at click time, so each press builds from the controls' current state.
    connect(setButton, &QPushButton::clicked, this, [this] { submit(buildBaseSettings(input())); });
    connect(selfTestButton, &QPushButton::clicked, this, [this] { submit(buildSelfTest()); });
}

// Each field starts at its default, and that default is passed to chosenValue along with the list
// and the field's table.
BaseSettingsInput BasePage::input() const {
    BaseSettingsInput in;
    in.codePage = chosenValue(*codePage_, kCodePages, in.codePage);
    in.baudRate = chosenValue(*baudRate_, kBaudRates, in.baudRate);
    in.parity = chosenValue(*parity_, kParities, in.parity);
    in.font = chosenValue(*font_, kFonts, in.font);
    in.density = chosenValue(*density_, kDensities, in.density);
    in.charsPerLine = chosenValue(*charsPerLine_, kCharsPerLine, in.charsPerLine);
    // Check boxes are read directly; their defaults only set the state they start in.
    in.buzzer = isChecked(*buzzer_);
    in.drawer = isChecked(*drawer_);
    in.cutter = isChecked(*cutter_);
    in.buzzerAfterPrint = isChecked(*buzzerAfterPrint_);
    in.autoReprint = isChecked(*autoReprint_);
    return in;
}

}  // namespace kq
