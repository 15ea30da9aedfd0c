#pragma once
// The Wi-Fi page: network name, station or access point, and the network's
// security (open, WPA-PSK/WPA2-PSK with a key, or WEP with a key), all sent
// as one command.

#include "settings/views/settings_page.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kq {

class WifiPage : public SettingsPage {
    Q_OBJECT

public:
    explicit WifiPage(PageContext context, QWidget* parent = nullptr);

private:
    void sendWifi();

    QLineEdit* ssidEdit_;
    QComboBox* modeCombo_;
    QRadioButton* openRadio_;
    QRadioButton* wpaRadio_;
    QRadioButton* wepRadio_;
    QComboBox* wpaTypeCombo_;
    QComboBox* wpaEncryptionCombo_;
    QLineEdit* pskKeyEdit_;
    QComboBox* wepTypeCombo_;
    QLineEdit* wepKeyEdit_;
    QLabel* securityHint_ = nullptr;  // shown until a security is chosen
};

}  // namespace kq
