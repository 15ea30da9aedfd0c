/*
 * Builds the Wi-Fi page and turns it into one command. The page has a network frame (SSID and
 * mode), then open, WPA and WEP frames whose radio buttons share one exclusive group, each key
 * field masked with its own Show toggle, and a single Set button. sendWifi reads every control
 * into a WifiInput and lets buildWifi build it; when that is refused, a probe of the three text
 * fields picks which one the operator is returned to.
 */
#include "settings/views/wifi_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "settings/model/wifi_commands.h"
#include "settings/views/first_refused_field.h"
#include "widgets/field_hints.h"
#include "widgets/page_helpers.h"
#include "widgets/page_widgets.h"

namespace kq {

namespace {

// Key fields start masked; within this page only the Show toggle made by withShowToggle switches
// them back to plain text.
QLineEdit* makeKeyEdit(QWidget* parent, const QString& objectName) {
    auto* edit = makeEdit(parent, objectName);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// A key field with a "Show" check box after it, which unmasks the key.
QHBoxLayout* withShowToggle(QWidget* parent, QLineEdit* key) {
    // The check box's object name is derived from the key's, so pskKeyEdit gives pskKeyShowCheck
    // and wepKeyEdit gives wepKeyShowCheck; replace works on the returned copy, so the key keeps
    // its own name.
    auto* show = makeControl<QCheckBox>(parent, key->objectName().replace("Edit", "ShowCheck"),
                                        uiText("PO_GSTR_SHOW_KEY"));
    setHint(*show, "PO_GSTR_TIP_SHOW_KEY");
    // The key edit is the connection's context object, so the connection ends when the key is
    // destroyed.
    QObject::connect(show, &QCheckBox::toggled, key, [key](bool shown) {
        key->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    });
    // The row is made without a parent; the caller adds it to a grid, which takes it over.
    auto* row = new QHBoxLayout;
    row->addWidget(key, 1);
    row->addWidget(show);
    return row;
}

}  // namespace

WifiPage::WifiPage(PageContext context, QWidget* parent) : SettingsPage(context, parent) {
    const WifiInput defaults;
    auto* page = new QVBoxLayout(this);

    auto* networkFrame = makeFrame(this, QStringLiteral("networkFrame"));
    auto* networkGrid = new QGridLayout(networkFrame);
    ssidEdit_ = makeEdit(networkFrame, QStringLiteral("ssidEdit"));
    modeCombo_ = makeChoiceCombo(networkFrame, QStringLiteral("modeCombo"), kWifiModes, defaults.mode);
    setHint(*ssidEdit_, "PO_GSTR_TIP_SSID");
    setHint(*modeCombo_, "PO_GSTR_TIP_WIFI_MODE");
    networkGrid->addWidget(makeFixedLabel(networkFrame, QStringLiteral("ssidLabel"), QStringLiteral("SSID:")),
                           0, 0);
    networkGrid->addWidget(ssidEdit_, 0, 1);
    networkGrid->addWidget(
        makeLabel(networkFrame, QStringLiteral("modeLabel"), "PO_IDC_STATIC_WIFI_MODE", "Mode:"), 0, 2);
    networkGrid->addWidget(modeCombo_, 0, 3);
    networkGrid->setColumnStretch(1, 1);
    page->addWidget(networkFrame);

    auto* openFrame = makeFrame(this, QStringLiteral("openFrame"));
    auto* openRow = new QHBoxLayout(openFrame);
    openRadio_ = makeRadio(openFrame, QStringLiteral("openRadio"), "PO_IDC_RADIO_WIFI_NONE", "OPEN(No Keys)");
    setHint(*openRadio_, "PO_GSTR_TIP_WIFI_OPEN");
    // Without a choice the printer would be given a WEP setting: say so until one is made.
    securityHint_ = makeFixedLabel(openFrame, QStringLiteral("securityHintLabel"),
                                   uiText("PO_GSTR_HINT_CHOOSE_SECURITY"));
    securityHint_->setForegroundRole(QPalette::Link);
    openRow->addWidget(openRadio_);
    openRow->addStretch(1);
    openRow->addWidget(securityHint_);
    page->addWidget(openFrame);

    auto* wpaFrame = makeFrame(this, QStringLiteral("wpaFrame"));
    auto* wpaGrid = new QGridLayout(wpaFrame);
    wpaRadio_ = makeRadio(wpaFrame, QStringLiteral("wpaRadio"), "", "WPA-PSK/WPA2-PSK");
    wpaTypeCombo_ = makeChoiceCombo(wpaFrame, QStringLiteral("wpaTypeCombo"), kWpaTypes, defaults.wpaType);
    wpaEncryptionCombo_ =
        makeChoiceCombo(wpaFrame, QStringLiteral("wpaEncryptionCombo"), kWpaCiphers, defaults.wpaCipher);
    pskKeyEdit_ = makeKeyEdit(wpaFrame, QStringLiteral("pskKeyEdit"));
    setHint(*wpaRadio_, "PO_GSTR_TIP_WIFI_WPA");
    setHint(*wpaTypeCombo_, "PO_GSTR_TIP_WPA_TYPE");
    setHint(*wpaEncryptionCombo_, "PO_GSTR_TIP_WPA_CIPHER");
    setHint(*pskKeyEdit_, "PO_GSTR_TIP_PSK_KEY");
    // The radio spans the frame's four columns, above its own controls.
    wpaGrid->addWidget(wpaRadio_, 0, 0, 1, 4);
    wpaGrid->addWidget(makeLabel(wpaFrame, QStringLiteral("wpaTypeLabel"), "PO_GSTR_TYPE", "Type:"), 1, 0);
    wpaGrid->addWidget(wpaTypeCombo_, 1, 1);
    wpaGrid->addWidget(makeLabel(wpaFrame, QStringLiteral("wpaEncryptionLabel"),
                                 "PO_IDC_STATIC_WIFI_WPA_ENCRY", "Encryption:"),
                       1, 2);
    wpaGrid->addWidget(wpaEncryptionCombo_, 1, 3);
    wpaGrid->addWidget(
        makeLabel(wpaFrame, QStringLiteral("pskKeyLabel"), "PO_IDC_STATIC_WIFI_WPA_KEY", "PSK Key:"), 2, 0);
    wpaGrid->addLayout(withShowToggle(wpaFrame, pskKeyEdit_), 2, 1, 1, 3);
    // Column 4 is left empty and takes the spare width, so the WPA controls keep their natural
    // sizes at the left.
    wpaGrid->setColumnStretch(4, 1);
    page->addWidget(wpaFrame);

    auto* wepFrame = makeFrame(this, QStringLiteral("wepFrame"));
    auto* wepGrid = new QGridLayout(wepFrame);
    wepRadio_ = makeRadio(wepFrame, QStringLiteral("wepRadio"), "", "WEP");
    wepTypeCombo_ = makeChoiceCombo(wepFrame, QStringLiteral("wepTypeCombo"), kWepTypes, defaults.wepType);
    wepKeyEdit_ = makeKeyEdit(wepFrame, QStringLiteral("wepKeyEdit"));
    setHint(*wepRadio_, "PO_GSTR_TIP_WIFI_WEP");
    setHint(*wepTypeCombo_, "PO_GSTR_TIP_WEP_TYPE");
    setHint(*wepKeyEdit_, "PO_GSTR_TIP_WEP_KEY");
    wepGrid->addWidget(wepRadio_, 0, 0, 1, 4);
    wepGrid->addWidget(makeLabel(wepFrame, QStringLiteral("wepTypeLabel"), "PO_GSTR_TYPE", "Type:"), 1, 0);
    wepGrid->addWidget(wepTypeCombo_, 1, 1);
    wepGrid->addWidget(
        makeLabel(wepFrame, QStringLiteral("wepKeyLabel"), "PO_IDC_STATIC_WIFI_WEP_KEY", "Key:"), 1, 2);
    wepGrid->addLayout(withShowToggle(wepFrame, wepKeyEdit_), 1, 3);
    wepGrid->setColumnStretch(3, 1);
    page->addWidget(wepFrame);

    // One group across the three frames; none is selected at first.
    auto* securityGroup = new QButtonGroup(this);
    securityGroup->addButton(openRadio_);
    securityGroup->addButton(wpaRadio_);
    securityGroup->addButton(wepRadio_);
    // Runs on every toggle of any of the three radios: the hint hides once one is checked. The
    // group is exclusive, so a checked radio cannot be unchecked by clicking it again and the hint
    // stays hidden from then on.
    connect(securityGroup, &QButtonGroup::buttonToggled, securityHint_, [this] {
        securityHint_->setVisible(!isChecked(*openRadio_) && !isChecked(*wpaRadio_) &&
                                  !isChecked(*wepRadio_));
    });

    auto* setButton = makeButton(this, QStringLiteral("setButton"));
    setHint(*setButton, "PO_GSTR_TIP_WIFI_SET");
    page->addWidget(setButton);
    page->addStretch(1);
    linkLabels(*this);

    connect(setButton, &QPushButton::clicked, this, &WifiPage::sendWifi);
}

void WifiPage::sendWifi() {
    WifiInput input;
    // Every field is read regardless of the chosen security.
    input.ssid = readText(*ssidEdit_);
    input.mode = chosenValue(*modeCombo_, kWifiModes, input.mode);
    // With no radio checked, security keeps its default-constructed value.
    if (isChecked(*openRadio_))
        input.security = WifiSecurity::Open;
    else if (isChecked(*wpaRadio_))
        input.security = WifiSecurity::Wpa;
    else if (isChecked(*wepRadio_))
        input.security = WifiSecurity::Wep;
    input.wpaType = chosenValue(*wpaTypeCombo_, kWpaTypes, input.wpaType);
    input.wpaCipher = chosenValue(*wpaEncryptionCombo_, kWpaCiphers, input.wpaCipher);
    input.pskKey = readText(*pskKeyEdit_);
    input.wepType = chosenValue(*wepTypeCombo_, kWepTypes, input.wepType);
    input.wepKey = readText(*wepKeyEdit_);
    // To find which text field a refusal comes from, a copy has the three free-text fields
    // replaced by "network"; firstRefusedField gets both inputs, the three members in this order
    // and the builder.
    WifiInput accepted = input;
    accepted.ssid = accepted.pskKey = accepted.wepKey = "network";
    const int refused = firstRefusedField(
        input, accepted, {&WifiInput::ssid, &WifiInput::pskKey, &WifiInput::wepKey}, &buildWifi);
    // Same order as the member list above, so the returned index picks the matching edit; a
    // negative index means no field is returned to.
    const std::array<QWidget*, 3> fields{ssidEdit_, pskKeyEdit_, wepKeyEdit_};
    // buildWifi runs again on the real input to produce the command or refusal that submit sends
    // or shows.
    submit(buildWifi(input), {}, refused >= 0 ? fields.at(static_cast<std::size_t>(refused)) : nullptr);
}

}  // namespace kq
