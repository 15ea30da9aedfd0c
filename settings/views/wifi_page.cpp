#include "settings/views/wifi_page.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "settings/model/wifi_commands.h"
#include "widgets/page_widgets.h"

namespace kq {

namespace {

QLineEdit* makeKeyEdit(QWidget* parent, const QString& objectName) {
    auto* edit = makeEdit(parent, objectName);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

}  // namespace

WifiPage::WifiPage(PageContext context, QWidget* parent) : SettingsPage(context, parent) {
    const WifiInput defaults;
    auto* page = new QVBoxLayout(this);

    auto* networkFrame = makeFrame(this, QStringLiteral("networkFrame"));
    auto* networkGrid = new QGridLayout(networkFrame);
    ssidEdit_ = makeEdit(networkFrame, QStringLiteral("ssidEdit"));
    modeCombo_ = makeChoiceCombo(networkFrame, QStringLiteral("modeCombo"), kWifiModes, defaults.mode);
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
    openRow->addWidget(openRadio_);
    openRow->addStretch(1);
    page->addWidget(openFrame);

    auto* wpaFrame = makeFrame(this, QStringLiteral("wpaFrame"));
    auto* wpaGrid = new QGridLayout(wpaFrame);
    wpaRadio_ = makeRadio(wpaFrame, QStringLiteral("wpaRadio"), "", "WPA-PSK/WPA2-PSK");
    wpaTypeCombo_ = makeChoiceCombo(wpaFrame, QStringLiteral("wpaTypeCombo"), kWpaTypes, defaults.wpaType);
    wpaEncryptionCombo_ =
        makeChoiceCombo(wpaFrame, QStringLiteral("wpaEncryptionCombo"), kWpaCiphers, defaults.wpaCipher);
    pskKeyEdit_ = makeKeyEdit(wpaFrame, QStringLiteral("pskKeyEdit"));
    wpaGrid->addWidget(wpaRadio_, 0, 0, 1, 4);
    wpaGrid->addWidget(makeLabel(wpaFrame, QStringLiteral("wpaTypeLabel"), "PO_GSTR_TYPE", "Type:"), 1, 0);
    wpaGrid->addWidget(wpaTypeCombo_, 1, 1);
    wpaGrid->addWidget(makeLabel(wpaFrame, QStringLiteral("wpaEncryptionLabel"),
                                 "PO_IDC_STATIC_WIFI_WPA_ENCRY", "Encryption:"),
                       1, 2);
    wpaGrid->addWidget(wpaEncryptionCombo_, 1, 3);
    wpaGrid->addWidget(
        makeLabel(wpaFrame, QStringLiteral("pskKeyLabel"), "PO_IDC_STATIC_WIFI_WPA_KEY", "PSK Key:"), 2, 0);
    wpaGrid->addWidget(pskKeyEdit_, 2, 1, 1, 3);
    wpaGrid->setColumnStretch(4, 1);
    page->addWidget(wpaFrame);

    auto* wepFrame = makeFrame(this, QStringLiteral("wepFrame"));
    auto* wepGrid = new QGridLayout(wepFrame);
    wepRadio_ = makeRadio(wepFrame, QStringLiteral("wepRadio"), "", "WEP");
    wepTypeCombo_ = makeChoiceCombo(wepFrame, QStringLiteral("wepTypeCombo"), kWepTypes, defaults.wepType);
    wepKeyEdit_ = makeKeyEdit(wepFrame, QStringLiteral("wepKeyEdit"));
    wepGrid->addWidget(wepRadio_, 0, 0, 1, 4);
    wepGrid->addWidget(makeLabel(wepFrame, QStringLiteral("wepTypeLabel"), "PO_GSTR_TYPE", "Type:"), 1, 0);
    wepGrid->addWidget(wepTypeCombo_, 1, 1);
    wepGrid->addWidget(
        makeLabel(wepFrame, QStringLiteral("wepKeyLabel"), "PO_IDC_STATIC_WIFI_WEP_KEY", "Key:"), 1, 2);
    wepGrid->addWidget(wepKeyEdit_, 1, 3);
    wepGrid->setColumnStretch(3, 1);
    page->addWidget(wepFrame);

    // One group across the three frames; none is selected at first.
    auto* securityGroup = new QButtonGroup(this);
    securityGroup->addButton(openRadio_);
    securityGroup->addButton(wpaRadio_);
    securityGroup->addButton(wepRadio_);

    auto* setButton = makeButton(this, QStringLiteral("setButton"));
    page->addWidget(setButton);
    page->addStretch(1);
    linkLabels(*this);

    connect(setButton, &QPushButton::clicked, this, &WifiPage::sendWifi);
}

void WifiPage::sendWifi() {
    WifiInput input;
    input.ssid = readText(*ssidEdit_);
    input.mode = chosenValue(*modeCombo_, kWifiModes, input.mode);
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
    submit(buildWifi(input));
}

}  // namespace kq
