/*
 * Builds the Ethernet page as three frames below a pair of mode radios, and sends one command per
 * "Set" button. The radios only switch which controls are enabled, through showAddressMode. The
 * fixed-address Set reads the three address edits, the DHCP Set reads its list, and the MAC and
 * duplex Sets read their own controls. Each send builds its command from a fresh input struct and
 * hands it to submit, with a setting name taken from a label or a radio.
 */
#include "settings/views/ethernet_page.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "connection/io/tcp_exchange.h"
#include "settings/model/ethernet_commands.h"
#include "widgets/field_hints.h"
#include "widgets/ip_address_edit.h"
#include "widgets/page_helpers.h"
#include "widgets/page_widgets.h"

namespace kq {

namespace {

// Creates an address edit under parent, names it for lookups and fills in its starting four bytes.
IpAddressEdit* makeIpEdit(QWidget* parent, const QString& objectName,
                          const std::array<std::uint8_t, 4>& address) {
    auto* edit = new IpAddressEdit(parent);
    edit->setObjectName(objectName);
    edit->setAddress(address);
    return edit;
}

}  // namespace

EthernetPage::EthernetPage(PageContext context, QWidget* parent) : SettingsPage(context, parent) {
    const AddressInput defaults;
    auto* page = new QVBoxLayout(this);

    // Address mode.
    ipRadio_ = makeRadio(this, QStringLiteral("ipRadio"), "", "IP");
    dhcpRadio_ = makeRadio(this, QStringLiteral("dhcpRadio"), "", "DHCP");
    // The group makes the two radios exclusive, so only one mode is checked at a time.
    auto* modeGroup = new QButtonGroup(this);
    modeGroup->addButton(ipRadio_);
    modeGroup->addButton(dhcpRadio_);
    ipRadio_->setChecked(true);
    setHint(*ipRadio_, "PO_GSTR_TIP_IP_MODE");
    setHint(*dhcpRadio_, "PO_GSTR_TIP_DHCP_MODE");
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(ipRadio_);
    modeRow->addWidget(dhcpRadio_);
    modeRow->addStretch(1);
    page->addLayout(modeRow);

    // Fixed address.
    auto* fixedFrame = makeFrame(this, QStringLiteral("fixedAddressFrame"));
    auto* fixedGrid = new QGridLayout(fixedFrame);
    ipAddressEdit_ = makeIpEdit(fixedFrame, QStringLiteral("ipAddressEdit"), defaults.ip);
    subnetMaskEdit_ = makeIpEdit(fixedFrame, QStringLiteral("subnetMaskEdit"), defaults.mask);
    gatewayEdit_ = makeIpEdit(fixedFrame, QStringLiteral("gatewayEdit"), defaults.gateway);
    // Shows the raw print port for reference only; the operator cannot change it.
    portEdit_ = makeEdit(fixedFrame, QStringLiteral("portEdit"), QString::number(kRawPrintPort));
    portEdit_->setReadOnly(true);
    // The edit is made wide enough for five nines in the current font plus 16 pixels.
    portEdit_->setFixedWidth(portEdit_->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 16);
    addressSetButton_ = makeButton(fixedFrame, QStringLiteral("addressSetButton"));
    setHint(*ipAddressEdit_, "PO_GSTR_TIP_IP_ADDRESS");
    setHint(*portEdit_, "PO_GSTR_TIP_NET_PORT");
    setHint(*subnetMaskEdit_, "PO_GSTR_TIP_SUBNET_MASK");
    setHint(*gatewayEdit_, "PO_GSTR_TIP_GATEWAY");
    fixedGrid->addWidget(makeFixedLabel(fixedFrame, QStringLiteral("ipLabel"), QStringLiteral("IP:")), 0, 0);
    fixedGrid->addWidget(ipAddressEdit_, 0, 1);
    fixedGrid->addWidget(
        makeLabel(fixedFrame, QStringLiteral("portLabel"), "PO_IDC_STATIC_NET_PORT", "Port:"), 0, 2);
    fixedGrid->addWidget(portEdit_, 0, 3);
    fixedGrid->addWidget(addressSetButton_, 0, 4);
    fixedGrid->addWidget(
        makeFixedLabel(fixedFrame, QStringLiteral("subnetMaskLabel"), QStringLiteral("Sub Mask:")), 1, 0);
    fixedGrid->addWidget(subnetMaskEdit_, 1, 1);
    fixedGrid->addWidget(
        makeFixedLabel(fixedFrame, QStringLiteral("gatewayLabel"), QStringLiteral("GateWay:")), 2, 0);
    fixedGrid->addWidget(gatewayEdit_, 2, 1);
    fixedGrid->setColumnStretch(5, 1);
    page->addWidget(fixedFrame);

    // DHCP.
    auto* dhcpFrame = makeFrame(this, QStringLiteral("dhcpFrame"));
    auto* dhcpGrid = new QGridLayout(dhcpFrame);
    dhcpCombo_ = makeChoiceCombo(dhcpFrame, QStringLiteral("dhcpCombo"), kDhcpChoices, DhcpInput{}.dhcp);
    dhcpSetButton_ = makeButton(dhcpFrame, QStringLiteral("dhcpSetButton"));
    setHint(*dhcpCombo_, "PO_GSTR_TIP_DHCP_LIST");
    dhcpGrid->addWidget(makeFixedLabel(dhcpFrame, QStringLiteral("dhcpLabel"), QStringLiteral("DHCP:")), 0,
                        0);
    dhcpGrid->addWidget(dhcpCombo_, 0, 1);
    // The list keeps its own width; the "Set" below spans the whole frame.
    dhcpGrid->addWidget(dhcpSetButton_, 1, 0, 1, 3);
    dhcpGrid->setColumnStretch(2, 1);
    page->addWidget(dhcpFrame);

    // MAC address and duplex mode.
    auto* lowerFrame = makeFrame(this, QStringLiteral("macDuplexFrame"));
    auto* lowerGrid = new QGridLayout(lowerFrame);
    auto* macRow = new QHBoxLayout;
    const MacAddressInput macDefaults;
    // The loop makes one edit per element of macEdits_, six in all, named macEdit0 to macEdit5 and
    // filled from the default input's matching field.
    for (std::size_t i = 0; i < macEdits_.size(); ++i) {
        // Three characters are all the command reads of each field.
        auto* edit = makeEdit(lowerFrame, QStringLiteral("macEdit%1").arg(i),
                              QString::fromStdString(macDefaults.fields[i]));
        edit->setMaxLength(3);
        edit->setAlignment(Qt::AlignCenter);
        fitToDigits(*edit, 3);
        setHint(*edit, "PO_GSTR_TIP_MAC");
        macEdits_[i] = edit;
        macRow->addWidget(edit);
    }
    // Six three-digit fields have no room for a placeholder: the range stands beside them.
    auto* macRange = makeFixedLabel(lowerFrame, QStringLiteral("macRangeLabel"), rangeText(0, 255));
    // The range is drawn in the placeholder colour, so it reads like the hints shown inside other
    // fields.
    macRange->setForegroundRole(QPalette::PlaceholderText);
    macRow->addWidget(macRange);
    macRow->addStretch(1);
    duplexCombo_ =
        makeChoiceCombo(lowerFrame, QStringLiteral("duplexCombo"), kDuplexModes, DuplexInput{}.mode);
    auto* macSetButton = makeButton(lowerFrame, QStringLiteral("macSetButton"));
    auto* duplexSetButton = makeButton(lowerFrame, QStringLiteral("duplexSetButton"));
    setHint(*duplexCombo_, "PO_GSTR_TIP_DUPLEX");
    macLabel_ = makeFixedLabel(lowerFrame, QStringLiteral("macLabel"), QStringLiteral("MAC:"));
    lowerGrid->addWidget(macLabel_, 0, 0);
    lowerGrid->addLayout(macRow, 0, 1);
    lowerGrid->addWidget(macSetButton, 0, 2);
    duplexLabel_ =
        makeLabel(lowerFrame, QStringLiteral("duplexLabel"), "PO_IDC_STATIC_NET_DUPLEX_MODE", "Duplex Mode:");
    lowerGrid->addWidget(duplexLabel_, 1, 0);
    // AlignLeft keeps the duplex list at its own width even though column 1 stretches for the MAC
    // row.
    lowerGrid->addWidget(duplexCombo_, 1, 1, Qt::AlignLeft);
    lowerGrid->addWidget(duplexSetButton, 1, 2);
    lowerGrid->setColumnStretch(1, 1);
    page->addWidget(lowerFrame);
    page->addStretch(1);
    linkLabels(*this);

    // This call must come after the DHCP list and its Set exist, because showAddressMode uses
    // them. It is needed because setChecked above does not emit clicked, so the lambdas below
    // never see the initial IP choice.
    showAddressMode(false);

    // clicked fires only on user action, so these lambdas follow the operator's choice of mode.
    connect(ipRadio_, &QRadioButton::clicked, this, [this] { showAddressMode(false); });
    connect(dhcpRadio_, &QRadioButton::clicked, this, [this] { showAddressMode(true); });
    connect(addressSetButton_, &QPushButton::clicked, this, &EthernetPage::sendAddress);
    connect(dhcpSetButton_, &QPushButton::clicked, this, &EthernetPage::sendDhcp);
    connect(macSetButton, &QPushButton::clicked, this, &EthernetPage::sendMac);
    connect(duplexSetButton, &QPushButton::clicked, this, &EthernetPage::sendDuplex);
}

void EthernetPage::showAddressMode(bool dhcp) {
    // Example: showAddressMode(true) disables the four fixed-address fields and their Set, and
    // leaves only dhcpCombo_ and dhcpSetButton_ enabled; false does the reverse.
    for (QWidget* w : std::initializer_list<QWidget*>{ipAddressEdit_, subnetMaskEdit_, gatewayEdit_,
                                                      portEdit_, addressSetButton_})
        w->setEnabled(!dhcp);
    dhcpCombo_->setEnabled(dhcp);
    dhcpSetButton_->setEnabled(dhcp);
}

void EthernetPage::sendAddress() {
    // Only the three address edits feed the command; the read-only port is not read.
    AddressInput input;
    input.ip = ipAddressEdit_->address();
    input.mask = subnetMaskEdit_->address();
    input.gateway = gatewayEdit_->address();
    // The only check is the address's first part.
    submit(buildAddress(input), settingName(*ipRadio_), ipAddressEdit_);
}

void EthernetPage::sendDhcp() {
    // The choice is read against kDhcpChoices, the table the list was filled from, and the DHCP
    // radio supplies the setting's name.
    submit(buildDhcp({.dhcp = chosenValue(*dhcpCombo_, kDhcpChoices, DhcpInput{}.dhcp)}),
           settingName(*dhcpRadio_));
}

void EthernetPage::sendMac() {
    MacAddressInput input;
    // Each of the six edits is read in order into the matching slot of input.fields.
    for (std::size_t i = 0; i < macEdits_.size(); ++i) input.fields[i] = readText(*macEdits_[i], 4);
    submit(buildMacAddress(input), settingName(*macLabel_));
}

void EthernetPage::sendDuplex() {
    // The duplex choice is read against kDuplexModes, and the duplex label supplies the setting's
    // name.
    submit(buildDuplex({.mode = chosenValue(*duplexCombo_, kDuplexModes, DuplexInput{}.mode)}),
           settingName(*duplexLabel_));
}

}  // namespace kq
