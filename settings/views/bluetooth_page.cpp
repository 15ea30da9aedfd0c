/*
 * Builds the Bluetooth page in two framed grids and turns each of its three "Set" buttons into one
 * command. The upper grid holds five choice lists and four number fields filled from a fresh
 * BluetoothParamsInput, and the lower grid holds the name, PIN, model and serial fields. Each send
 * method reads its controls into an input struct and builds the command. It then asks
 * firstRefusedField which typed field the builder refuses, and passes the command, a setting name
 * and that field's widget, or null, to submit.
 */
#include "settings/views/bluetooth_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/model/bluetooth_commands.h"
#include "settings/views/first_refused_field.h"
#include "widgets/field_hints.h"
#include "widgets/page_helpers.h"
#include "widgets/page_widgets.h"

namespace kq {

BluetoothPage::BluetoothPage(PageContext context, QWidget* parent) : SettingsPage(context, parent) {
    // A default-constructed input supplies every control's starting value; sendParameters starts
    // from the same defaults before it reads the controls.
    const BluetoothParamsInput defaults;
    auto* page = new QVBoxLayout(this);

    // Columns: label, control, unit, three times over; the "Set" last.
    auto* upperFrame = makeFrame(this, QStringLiteral("parametersFrame"));
    auto* upper = new QGridLayout(upperFrame);
    baudRateCombo_ =
        makeChoiceCombo(upperFrame, QStringLiteral("baudRateCombo"), kBluetoothBaudRates, defaults.baudRate);
    codePageCombo_ =
        makeChoiceCombo(upperFrame, QStringLiteral("codePageCombo"), kCodePages, defaults.codePage);
    densityCombo_ =
        makeChoiceCombo(upperFrame, QStringLiteral("densityCombo"), kBluetoothDensities, defaults.density);
    fontCombo_ = makeChoiceCombo(upperFrame, QStringLiteral("fontCombo"), kBluetoothFonts, defaults.font);
    lineEndCombo_ = makeChoiceCombo(upperFrame, QStringLiteral("lineEndCombo"), kLineEnds, defaults.lineEnd);
    idleTimeEdit_ =
        makeEdit(upperFrame, QStringLiteral("idleTimeEdit"), QString::fromStdString(defaults.idleTime));
    offTimeEdit_ =
        makeEdit(upperFrame, QStringLiteral("offTimeEdit"), QString::fromStdString(defaults.offTime));
    maxFeedEdit_ =
        makeEdit(upperFrame, QStringLiteral("maxFeedEdit"), QString::fromStdString(defaults.maxFeed));
    pageLengthEdit_ =
        makeEdit(upperFrame, QStringLiteral("pageLengthEdit"), QString::fromStdString(defaults.pageLength));
    auto* parametersSetButton = makeButton(upperFrame, QStringLiteral("parametersSetButton"));
    // Each pair ties a control to the catalog key of its hint, and the loop below applies them
    // all, so a new control needs one line here.
    const std::pair<QWidget*, std::string_view> upperHints[] = {
        {baudRateCombo_, "PO_GSTR_TIP_KBT_BAUD_RATE"},
        {codePageCombo_, "PO_GSTR_TIP_CODE_PAGE"},
        {densityCombo_, "PO_GSTR_TIP_DENSITY"},
        {fontCombo_, "PO_GSTR_TIP_KBT_FONT"},
        {lineEndCombo_, "PO_GSTR_TIP_KBT_LINE_END"},
        {idleTimeEdit_, "PO_GSTR_TIP_KBT_IDLE_TIME"},
        {offTimeEdit_, "PO_GSTR_TIP_KBT_OFF_TIME"},
        {maxFeedEdit_, "PO_GSTR_TIP_KBT_MAX_FEED"},
        {pageLengthEdit_, "PO_GSTR_TIP_KBT_PAGE_LENGTH"},
        {parametersSetButton, "PO_GSTR_TIP_KBT_PARAMETERS_SET"},
    };
    for (const auto& [control, id] : upperHints) setHint(*control, id);

    // Columns: label and control, three times over; a number field and its
    // unit share one cell, so the page fits the dialog's width.
    upper->addWidget(
        makeLabel(upperFrame, QStringLiteral("baudRateLabel"), "PO_GSTR_BAUD_RATE", "Baud Rate:"), 0, 0);
    upper->addWidget(baudRateCombo_, 0, 1);
    upper->addWidget(
        makeLabel(upperFrame, QStringLiteral("codePageLabel"), "PO_GSTR_CODE_PAGE", "Code Page:"), 0, 2);
    // The code page list spans columns 3 to 5, the width taken by the font and line-end pairs in
    // the row below.
    upper->addWidget(codePageCombo_, 0, 3, 1, 3);
    upper->addWidget(makeLabel(upperFrame, QStringLiteral("densityLabel"), "PO_GSTR_DENSITY", "Density:"), 1,
                     0);
    upper->addWidget(densityCombo_, 1, 1);
    upper->addWidget(makeLabel(upperFrame, QStringLiteral("fontLabel"), "PO_IDC_STATIC_KBT_FONT", "Font:"), 1,
                     2);
    upper->addWidget(fontCombo_, 1, 3);
    upper->addWidget(makeLabel(upperFrame, QStringLiteral("lineEndLabel"), "PO_GSTR_CHS", "CHS/Line:"), 1, 4);
    upper->addWidget(lineEndCombo_, 1, 5);
    // Lays out one number field: its label goes at (row, column), and at column + 1 goes a cell
    // holding the edit sized for five digits, its unit and a stretch that keeps both at the left.
    // For example, addNumber(3, 2, "pageLength", ...) puts the label at row 3, column 2, and the
    // edit with "mm" at row 3, column 3. It captures upper and upperFrame by reference, so it is
    // only called inside this constructor.
    const auto addNumber = [&](int row, int column, const QString& name, std::string_view labelId,
                               const char* layoutText, QLineEdit* edit, const QString& unit) {
        auto* cell = new QHBoxLayout;
        fitToDigits(*edit, 5);
        cell->addWidget(edit);
        cell->addWidget(makeFixedLabel(upperFrame, name + QStringLiteral("UnitLabel"), unit));
        // Four numbers share two rows: the range goes into the placeholder and tooltip only.
        setRange(*edit, 0, kBluetoothFieldMax);
        cell->addStretch(1);
        upper->addWidget(makeLabel(upperFrame, name + QStringLiteral("Label"), labelId, layoutText), row,
                         column);
        upper->addLayout(cell, row, column + 1);
    };
    addNumber(2, 0, QStringLiteral("idleTime"), "PO_IDC_STATIC_KBT_IDLE_TIME", "Idle Time:", idleTimeEdit_,
              QStringLiteral("S"));
    addNumber(2, 2, QStringLiteral("offTime"), "PO_IDC_STATIC_KBT_OFF_TIME", "Off Time:", offTimeEdit_,
              QStringLiteral("S"));
    addNumber(3, 0, QStringLiteral("maxFeed"), "PO_IDC_STATIC_KBT_MAX_FEED", "Max Feed:", maxFeedEdit_,
              QStringLiteral("mm"));
    addNumber(3, 2, QStringLiteral("pageLength"), "PO_IDC_STATIC_KBT_PAGE_LEN", "Page Len:", pageLengthEdit_,
              QStringLiteral("mm"));
    // The Set button fills rows 2 and 3 in columns 4 and 5, which the four number fields leave
    // empty.
    upper->addWidget(parametersSetButton, 2, 4, 2, 2);
    // Only the control columns 1, 3 and 5 grow when the dialog widens; the label columns keep
    // their natural width.
    upper->setColumnStretch(1, 1);
    upper->setColumnStretch(3, 1);
    upper->setColumnStretch(5, 1);
    page->addWidget(upperFrame);

    // The only caption drawn in blue; the labels inside keep their colours.
    auto* lowerFrame = makeFrame(this, QStringLiteral("bluetoothFrame"),
                                 uiText("PO_GSTR_KBT_BLUETOOTH_NOTICE", "Bluetooth setting"));
    lowerFrame->setStyleSheet(
        QStringLiteral("QGroupBox::title { color: rgb(0, 0, 255); background: transparent; }"));
    auto* lower = new QGridLayout(lowerFrame);
    deviceNameEdit_ = makeEdit(lowerFrame, QStringLiteral("deviceNameEdit"));
    pinEdit_ = makeEdit(lowerFrame, QStringLiteral("pinEdit"));
    modelNameEdit_ = makeEdit(lowerFrame, QStringLiteral("modelNameEdit"));
    serialEdit_ = makeEdit(lowerFrame, QStringLiteral("serialEdit"));
    auto* nameSetButton = makeButton(lowerFrame, QStringLiteral("nameSetButton"));
    auto* modelSetButton = makeButton(lowerFrame, QStringLiteral("modelSetButton"));
    setHint(*deviceNameEdit_, "PO_GSTR_TIP_KBT_DEVICE_NAME");
    setHint(*pinEdit_, "PO_GSTR_TIP_KBT_PIN");
    setHint(*modelNameEdit_, "PO_GSTR_TIP_KBT_MODEL_NAME");
    setHint(*serialEdit_, "PO_GSTR_TIP_KBT_SERIAL");
    // Kept as a member because sendName passes it to settingName to name the setting;
    // modelNameLabel_ below does the same for sendModel.
    deviceNameLabel_ = makeLabel(lowerFrame, QStringLiteral("deviceNameLabel"), "PO_IDC_STATIC_KBT_DEV_NAME",
                                 "Device Name:");
    lower->addWidget(deviceNameLabel_, 0, 0);
    lower->addWidget(deviceNameEdit_, 0, 1);
    lower->addWidget(makeLabel(lowerFrame, QStringLiteral("pinLabel"), "PO_IDC_STATIC_KBT_PIN", "Pin:"), 0,
                     2);
    lower->addWidget(pinEdit_, 0, 3);
    lower->addWidget(nameSetButton, 0, 4);
    modelNameLabel_ = makeLabel(lowerFrame, QStringLiteral("modelNameLabel"), "PO_IDC_STATIC_KBT_MODEL_NAME",
                                "Model Name:");
    lower->addWidget(modelNameLabel_, 1, 0);
    lower->addWidget(modelNameEdit_, 1, 1);
    // Not looked up: the label reads "Serial:" in every language.
    lower->addWidget(makeFixedLabel(lowerFrame, QStringLiteral("serialLabel"), QStringLiteral("Serial:")), 1,
                     2);
    lower->addWidget(serialEdit_, 1, 3);
    lower->addWidget(modelSetButton, 1, 4);
    lower->setColumnStretch(1, 1);
    lower->setColumnStretch(3, 1);
    page->addWidget(lowerFrame);
    page->addStretch(1);
    linkLabels(*this);

    // Each button is tied to one send method, so nothing is sent until a button is clicked.
    connect(parametersSetButton, &QPushButton::clicked, this, &BluetoothPage::sendParameters);
    connect(nameSetButton, &QPushButton::clicked, this, &BluetoothPage::sendName);
    connect(modelSetButton, &QPushButton::clicked, this, &BluetoothPage::sendModel);
}

void BluetoothPage::sendParameters() {
    BluetoothParamsInput input;
    // Each choice is read against the same table its combo was filled from, with the input's
    // default passed as the third argument.
    input.baudRate = chosenValue(*baudRateCombo_, kBluetoothBaudRates, input.baudRate);
    input.codePage = chosenValue(*codePageCombo_, kCodePages, input.codePage);
    input.density = chosenValue(*densityCombo_, kBluetoothDensities, input.density);
    input.font = chosenValue(*fontCombo_, kBluetoothFonts, input.font);
    input.lineEnd = chosenValue(*lineEndCombo_, kLineEnds, input.lineEnd);
    // The number fields are read as text, and judging them is left to buildBluetoothParams; the
    // check below traces any refusal to one field.
    input.idleTime = readText(*idleTimeEdit_);
    input.offTime = readText(*offTimeEdit_);
    input.maxFeed = readText(*maxFeedEdit_);
    input.pageLength = readText(*pageLengthEdit_);
    const auto command = buildBluetoothParams(input);
    using In = BluetoothParamsInput;
    // Starting from a default input, the four text fields are copied in one at a time in the
    // builder's checking order, and the first copy that makes it refuse gives the index. For
    // example, an accepted idle time and a refused off time give 1, so offTimeEdit_ goes to
    // submit. The combo values are never copied into the trial input, so a refusal caused by them
    // gives -1 and no field.
    const int refused = firstRefusedField(
        input, In{}, {&In::idleTime, &In::offTime, &In::maxFeed, &In::pageLength}, &buildBluetoothParams);
    // This array must list the edits in the same order as the member pointers above, because the
    // returned index picks from it. The ternary below tests for -1 first, so at() never sees a
    // negative index.
    const std::array<QWidget*, 4> fields{idleTimeEdit_, offTimeEdit_, maxFeedEdit_, pageLengthEdit_};
    submit(command, uiText("PO_GSTR_SETTING_KBT_PARAMETERS"),
           refused >= 0 ? fields.at(static_cast<std::size_t>(refused)) : nullptr);
}

void BluetoothPage::sendName() {
    const BluetoothNameInput input{.name = readText(*deviceNameEdit_), .pin = readText(*pinEdit_)};
    using In = BluetoothNameInput;
    // The baseline "name" and "0000" must be accepted by buildBluetoothName; otherwise the first
    // copy would fail and blame the name whatever was typed. Index 0 means the name is refused,
    // and 1 means the PIN is refused with the typed name already in place.
    const int refused = firstRefusedField(input, In{.name = "name", .pin = "0000"}, {&In::name, &In::pin},
                                          &buildBluetoothName);
    // The command comes from the fully typed input. The index chooses the widget: 0 gives the name
    // edit, 1 gives the PIN edit and -1 gives null.
    submit(buildBluetoothName(input), settingName(*deviceNameLabel_),
           refused == 0 ? deviceNameEdit_ : (refused == 1 ? pinEdit_ : nullptr));
}

void BluetoothPage::sendModel() {
    const BluetoothModelInput input{.model = readText(*modelNameEdit_), .serial = readText(*serialEdit_)};
    using In = BluetoothModelInput;
    // This uses the same scheme as sendName, with "model" and "0" as the accepted baseline; index
    // 0 points at the model field and 1 at the serial field.
    const int refused = firstRefusedField(input, In{.model = "model", .serial = "0"},
                                          {&In::model, &In::serial}, &buildBluetoothModel);
    submit(buildBluetoothModel(input), settingName(*modelNameLabel_),
           refused == 0 ? modelNameEdit_ : (refused == 1 ? serialEdit_ : nullptr));
}

}  // namespace kq
