/*
 * Lays out three frames: Enable and Disable, four millimetre lengths each with its own Set, and
 * two test buttons. Every button sends one command through submit, named after its label or after
 * its own caption. Length fields are read as raw text at click time and passed to their builders,
 * which decide whether the value is accepted. The four edits are also kept in members.
 */
#include "settings/views/black_mark_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/model/black_mark_commands.h"
#include "widgets/field_hints.h"
#include "widgets/page_helpers.h"
#include "widgets/page_widgets.h"

namespace kq {

BlackMarkPage::BlackMarkPage(PageContext context, QWidget* parent) : SettingsPage(context, parent) {
    const BlackMarkInput defaults;
    auto* page = new QVBoxLayout(this);

    auto* switchFrame = makeFrame(this, QStringLiteral("switchFrame"));
    auto* switchRow = new QHBoxLayout(switchFrame);
    auto* enableButton = makeButton(switchFrame, QStringLiteral("enableButton"), "PO_GSTR_ENABLE", "Enable");
    auto* disableButton =
        makeButton(switchFrame, QStringLiteral("disableButton"), "PO_GSTR_DISABLE", "Disable");
    setHint(*enableButton, "PO_GSTR_TIP_BM_ENABLE");
    setHint(*disableButton, "PO_GSTR_TIP_BM_DISABLE");
    switchRow->addWidget(enableButton);
    switchRow->addWidget(disableButton);
    page->addWidget(switchFrame);

    auto* valueFrame = makeFrame(this, QStringLiteral("valueFrame"));
    auto* valueGrid = new QGridLayout(valueFrame);
    // Column 4 is left empty and stretches, which pushes each row's Set button in column 5 to the
    // right edge.
    valueGrid->setColumnStretch(4, 1);
    // One row per length: label, field in millimetres and its range, its own "Set".
    const auto addRow = [&](int row, const QString& name, std::string_view labelId, const char* layoutText,
                            const std::string& text, BuildResult (*build)(std::string_view),
                            std::string_view hintId) {
        auto* edit = makeEdit(valueFrame, name + QStringLiteral("Edit"), QString::fromStdString(text));
        fitToDigits(*edit, 5);
        setHint(*edit, hintId);
        auto* setButton = makeButton(valueFrame, name + QStringLiteral("SetButton"));
        auto* label = makeLabel(valueFrame, name + QStringLiteral("Label"), labelId, layoutText);
        valueGrid->addWidget(label, row, 0);
        valueGrid->addWidget(edit, row, 1);
        valueGrid->addWidget(
            makeFixedLabel(valueFrame, name + QStringLiteral("UnitLabel"), QStringLiteral("mm")), row, 2);
        // makeRangeHint receives this field and the bounds 0 and kBlackMarkMaxMm.
        valueGrid->addWidget(makeRangeHint(valueFrame, *edit, 0, kBlackMarkMaxMm), row, 3);
        valueGrid->addWidget(setButton, row, 5);
        connect(setButton, &QPushButton::clicked, this,
                [this, edit, label, build] { submit(build(readText(*edit)), settingName(*label), edit); });
        // Returned so the caller can keep each field in its member.
        return edit;
    };
    lengthEdit_ =
        addRow(0, QStringLiteral("length"), "PO_IDC_STATIC_BM_LENGHT", "Black Mark Length:", defaults.length,
               buildBlackMarkLength, "PO_GSTR_TIP_BM_LENGTH");
    widthEdit_ = addRow(1, QStringLiteral("width"), "PO_IDC_STATIC_BM_WIDTH",
                        "Black Mark Width:", defaults.width, buildBlackMarkWidth, "PO_GSTR_TIP_BM_WIDTH");
    printAfterEdit_ = addRow(2, QStringLiteral("printAfter"), "PO_IDC_STATIC_BM_PRINT",
                             "Print After Black Mark:", defaults.printOffset, buildPrintStartOffset,
                             "PO_GSTR_TIP_BM_PRINT");
    cutAfterEdit_ = addRow(3, QStringLiteral("cutAfter"), "PO_IDC_STATIC_BM_CUT",
                           "Cut After Black Mark:", defaults.cutOffset, buildCutOffset, "PO_GSTR_TIP_BM_CUT");
    page->addWidget(valueFrame);

    auto* testFrame = makeFrame(this, QStringLiteral("testFrame"));
    auto* testRow = new QHBoxLayout(testFrame);
    auto* nextMarkButton = makeButton(testFrame, QStringLiteral("nextMarkButton"),
                                      "PO_IDC_BUTTON_BLACK_NEXT_MARK", "Next Black Mark");
    auto* nextCutButton =
        makeButton(testFrame, QStringLiteral("nextCutButton"), "PO_IDC_BUTTON_BLACK_NEXT_CUT", "Next Cut");
    setHint(*nextMarkButton, "PO_GSTR_TIP_BM_NEXT_MARK");
    setHint(*nextCutButton, "PO_GSTR_TIP_BM_NEXT_CUT");
    testRow->addWidget(nextMarkButton);
    testRow->addWidget(nextCutButton);
    page->addWidget(testFrame);
    page->addStretch(1);
    linkLabels(*this);

    // These four buttons each send a fixed command with no input, and each is named by its own
    // caption.
    const auto sendOn = [this](QPushButton* button, BuildResult (*build)()) {
        connect(button, &QPushButton::clicked, this,
                [this, button, build] { submit(build(), settingName(*button)); });
    };
    sendOn(enableButton, buildBlackMarkEnable);
    sendOn(disableButton, buildBlackMarkDisable);
    sendOn(nextMarkButton, buildNextBlackMark);
    sendOn(nextCutButton, buildNextCut);
}

}  // namespace kq
