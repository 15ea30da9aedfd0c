#pragma once
// The Ethernet page: a fixed address with mask and gateway, or DHCP; the MAC
// address; the speed and duplex mode. Each "Set" sends one command.

#include <array>

#include "settings/views/settings_page.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kq {

class IpAddressEdit;

class EthernetPage : public SettingsPage {
    Q_OBJECT

public:
    explicit EthernetPage(PageContext context, QWidget* parent = nullptr);

private:
    // The radio buttons decide which address command can be sent; switching
    // them sends nothing.
    void showAddressMode(bool dhcp);

    void sendAddress();
    void sendDhcp();
    void sendMac();
    void sendDuplex();

    QRadioButton* ipRadio_;
    QRadioButton* dhcpRadio_;
    IpAddressEdit* ipAddressEdit_;
    QLineEdit* portEdit_;
    QPushButton* addressSetButton_;
    IpAddressEdit* subnetMaskEdit_;
    IpAddressEdit* gatewayEdit_;
    QComboBox* dhcpCombo_;
    QPushButton* dhcpSetButton_;
    std::array<QLineEdit*, 6> macEdits_{};
    QComboBox* duplexCombo_;
    QLabel* macLabel_ = nullptr;
    QLabel* duplexLabel_ = nullptr;
};

}  // namespace kq
