/*
 * Builds six framed rows through one generic lambda, each with its own label, list and Set button.
 * Each button builds only its own row's command from its list's current choice. It passes that
 * command to submit together with the setting name taken from the row's label. After all rows
 * exist, every label is widened to the widest one so that all six lists start at the same x.
 */
#include "settings/views/big5_page.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "settings/model/big5_commands.h"
#include "widgets/field_hints.h"
#include "widgets/page_helpers.h"
#include "widgets/page_widgets.h"

namespace kq {

Big5Page::Big5Page(PageContext context, QWidget* parent) : SettingsPage(context, parent) {
    const Big5Input defaults;
    auto* page = new QVBoxLayout(this);
    // Labels share one width so the six lists line up.
    QList<QLabel*> labels;

    // One framed row per setting: label, list, its own "Set".
    const auto addRow = [&](const QString& name, std::string_view labelId, const char* layoutText,
                            const auto& choices, auto defaultValue, auto build, std::string_view hintId) {
        auto* frame = makeFrame(this, name + QStringLiteral("Frame"));
        auto* row = new QHBoxLayout(frame);
        auto* label = makeLabel(frame, name + QStringLiteral("Label"), labelId, layoutText);
        auto* combo = makeChoiceCombo(frame, name + QStringLiteral("Combo"), choices, defaultValue);
        auto* setButton = makeButton(frame, name + QStringLiteral("SetButton"));
        setHint(*combo, hintId);
        row->addWidget(label);
        // With stretch factor 1, the list takes the row's spare width and leaves the label and
        // button at natural size.
        row->addWidget(combo, 1);
        row->addWidget(setButton);
        labels << label;
        page->addWidget(frame);
        // The captured choices reference binds to the table passed in, not to the lambda
        // parameter, so it stays valid while that table does; the default and the builder are
        // copied, and combo and label are child widgets of the page.
        connect(setButton, &QPushButton::clicked, this, [this, combo, label, &choices, defaultValue, build] {
            submit(build(chosenValue(*combo, choices, defaultValue)), settingName(*label));
        });
    };
    addRow(QStringLiteral("emulation"), "PO_IDC_STATIC_BIG5_E", "Emualtion Mode:", kEmulations,
           defaults.emulation, buildEmulation, "PO_GSTR_TIP_EMULATION");
    addRow(QStringLiteral("language"), "PO_IDC_STATIC_BIG5_LANGUAGE", "Language:", kCharacterSets,
           defaults.characterSet, buildCharacterSet, "PO_GSTR_TIP_LANGUAGE");
    addRow(QStringLiteral("speed"), "PO_IDC_STATIC_BIG5_SPEED", "Speed:", kPrintSpeeds, defaults.speed,
           buildPrintSpeed, "PO_GSTR_TIP_SPEED");
    addRow(QStringLiteral("barcodeWide"), "PO_IDC_STATIC_BIG5_BARDCODE_WIDE", "Barcode Wide:", kBarcodeRatios,
           defaults.barcodeRatio, buildBarcodeRatio, "PO_GSTR_TIP_BARCODE_WIDTH");
    addRow(QStringLiteral("paperWidth"), "PO_IDC_STATIC_BIG5_PAPER_WIDTH", "Paper Width:", kPaperWidths,
           defaults.paperWidth, buildPaperWidth, "PO_GSTR_TIP_PAPER_WIDTH");
    addRow(QStringLiteral("autoReprint"), "PO_IDC_STATIC_BIG5_AUTO_REPRINT",
           "Auto Reprint Mode:", kAutoReprintModes, defaults.autoReprint, buildAutoReprintMode,
           "PO_GSTR_TIP_AUTO_REPRINT_MODE");
    page->addStretch(1);
    linkLabels(*this);

    // Runs after every row exists: hints of 90 and 120 pixels, for example, give both labels a
    // minimum width of 120.
    int widest = 0;
    for (const QLabel* label : labels) widest = std::max(widest, label->sizeHint().width());
    for (QLabel* label : labels) label->setMinimumWidth(widest);
}

}  // namespace kq
