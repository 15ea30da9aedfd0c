/*
 * Builds the base settings page: a group of six drop-down lists and five check boxes laid out in a
 * grid, a Set button under them, and a Self Test button outside the group. The lists start on the
 * entries named by a default BaseSettingsInput. input() reads the widgets back into a fresh
 * BaseSettingsInput, which the Set button turns into one command through buildBaseSettings and
 * passes to submit. Self Test sends its fixed command without reading any widget.
 */
#include "settings/base_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/base_settings.h"
#include "settings/choice_combo.h"
#include "settings/page_helpers.h"

namespace kq {
namespace {

// At most sixteen entries show when a list is open; longer tables scroll.
QComboBox* makeCombo(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setMaxVisibleItems(16);
    return box;
}

QCheckBox* makeCheck(QWidget* parent, const char* name, std::string_view id, const char* layoutText,
                     bool checked) {
    auto* box = new QCheckBox(uiText(id, layoutText), parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

// The buddy lets the label's mnemonic move keyboard focus to its list.
QLabel* makeLabel(QWidget* parent, std::string_view id, const char* layoutText, QWidget* buddy) {
    auto* label = new QLabel(uiText(id, layoutText), parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

CBaseTabDlg::CBaseTabDlg(PageContext context, QWidget* parent) : SettingsPage(context, parent) {
    // These are the same initializers input() falls back on, so the page opens showing what an
    // untouched Set would send.
    const BaseSettingsInput defaults;

    // This page alone has a sunken edge around it.
    auto* edge = new QFrame(this);
    edge->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Zero margins let the sunken frame fill the whole page.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(edge);

    auto* frame = new QGroupBox(edge);
    // Object names let the widgets be found by name, for example with QObject::findChild.
    codePage_ = makeCombo(frame, "codePageCombo");
    baudRate_ = makeCombo(frame, "baudRateCombo");
    parity_ = makeCombo(frame, "parityCombo");
    font_ = makeCombo(frame, "characterCombo");
    density_ = makeCombo(frame, "densityCombo");
    charsPerLine_ = makeCombo(frame, "charsPerLineCombo");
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

    auto* setButton = new QPushButton(uiText("PO_GSTR_SET", "Set"), frame);
    setButton->setObjectName("setButton");
    auto* selfTestButton = new QPushButton(uiText("PO_GSTR_SELF_TEST", "Self Test"), edge);
    selfTestButton->setObjectName("selfTestButton");

    // Rows as on screen: each row's label and list first, then its check boxes.
    auto* grid = new QGridLayout(frame);
    // Only columns 1 and 3, which hold the lists, take extra width; the label columns keep their
    // natural size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->addWidget(makeLabel(frame, "PO_GSTR_CODE_PAGE", "Code Page:", codePage_), 0, 0);
    // The code page list spans columns 1 to 5, the full width to the right of its label.
    grid->addWidget(codePage_, 0, 1, 1, 5);
    grid->addWidget(makeLabel(frame, "PO_GSTR_BAUD_RATE", "Baud Rate:", baudRate_), 1, 0);
    grid->addWidget(baudRate_, 1, 1);
    grid->addWidget(makeLabel(frame, "PO_GSTR_PARITY", "Parity:", parity_), 1, 2);
    grid->addWidget(parity_, 1, 3);
    grid->addWidget(makeLabel(frame, "PO_GSTR_CHARACTER", "Character:", font_), 2, 0);
    grid->addWidget(font_, 2, 1);
    auto* switches = new QHBoxLayout;
    switches->addWidget(buzzer_);
    switches->addWidget(drawer_);
    switches->addWidget(cutter_);
    switches->addStretch(1);
    // The three switches share one nested row spanning columns 2 to 5, and the stretch keeps them
    // packed to the left.
    grid->addLayout(switches, 2, 2, 1, 4);
    grid->addWidget(makeLabel(frame, "PO_GSTR_DENSITY", "Density:", density_), 3, 0);
    grid->addWidget(density_, 3, 1);
    grid->addWidget(buzzerAfterPrint_, 3, 2, 1, 4);
    grid->addWidget(makeLabel(frame, "PO_GSTR_CHS", "CHS/Line:", charsPerLine_), 4, 0);
    grid->addWidget(charsPerLine_, 4, 1);
    grid->addWidget(autoReprint_, 4, 2, 1, 4);
    // Set spans all six columns under the rows.
    grid->addWidget(setButton, 5, 0, 1, 6);

    auto* column = new QVBoxLayout(edge);
    column->addWidget(frame);
    column->addWidget(selfTestButton);
    // The stretch keeps the group and Self Test at the top when the page is taller than they need.
    column->addStretch(1);

    // The widgets are read at click time, so Set always sends what is shown; buildBaseSettings
    // never refuses.
    connect(setButton, &QPushButton::clicked, this, [this] { submit(buildBaseSettings(input())); });
    connect(selfTestButton, &QPushButton::clicked, this, [this] { submit(buildSelfTest()); });
}

BaseSettingsInput CBaseTabDlg::input() const {
    BaseSettingsInput in;
    // Each default-constructed field doubles as the fallback, used when a list has no selection.
    in.codePage = chosenValue(*codePage_, kCodePages, in.codePage);
    in.baudRate = chosenValue(*baudRate_, kBaudRates, in.baudRate);
    in.parity = chosenValue(*parity_, kParities, in.parity);
    in.font = chosenValue(*font_, kFonts, in.font);
    in.density = chosenValue(*density_, kDensities, in.density);
    in.charsPerLine = chosenValue(*charsPerLine_, kCharsPerLine, in.charsPerLine);
    in.buzzer = IsChecked(*buzzer_);
    in.drawer = IsChecked(*drawer_);
    in.cutter = IsChecked(*cutter_);
    in.buzzerAfterPrint = IsChecked(*buzzerAfterPrint_);
    in.autoReprint = IsChecked(*autoReprint_);
    return in;
}

}  // namespace kq
