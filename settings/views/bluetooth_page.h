#pragma once
// The Bluetooth printer page: stored print parameters (speed, code page,
// density, font, line end, idle and off times, feed limits) and the
// Bluetooth identity (device name and PIN, model name and serial).

#include "settings/views/settings_page.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kq {

class BluetoothPage : public SettingsPage {
    Q_OBJECT

public:
    explicit BluetoothPage(PageContext context, QWidget* parent = nullptr);

private:
    void sendParameters();
    void sendName();
    void sendModel();

    QComboBox* baudRateCombo_;
    QComboBox* codePageCombo_;
    QComboBox* densityCombo_;
    QComboBox* fontCombo_;
    QComboBox* lineEndCombo_;
    QLineEdit* idleTimeEdit_;
    QLineEdit* offTimeEdit_;
    QLineEdit* maxFeedEdit_;
    QLineEdit* pageLengthEdit_;
    QLineEdit* deviceNameEdit_;
    QLineEdit* pinEdit_;
    QLineEdit* modelNameEdit_;
    QLineEdit* serialEdit_;
    QLabel* deviceNameLabel_ = nullptr;
    QLabel* modelNameLabel_ = nullptr;
};

}  // namespace kq
