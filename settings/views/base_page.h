#pragma once
// The "Base" page: code page, serial speed and parity, font, density,
// characters per line and five switches, sent as one command by "Set";
// "Self Test" makes the printer print its test page.

#include "settings/views/settings_page.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace kq {

struct BaseSettingsInput;

class BasePage : public SettingsPage {
    Q_OBJECT

public:
    explicit BasePage(PageContext context, QWidget* parent = nullptr);

    // The controls as the builder's input.
    BaseSettingsInput input() const;

private:
    QComboBox* codePage_ = nullptr;
    QComboBox* baudRate_ = nullptr;
    QComboBox* parity_ = nullptr;
    QComboBox* font_ = nullptr;
    QComboBox* density_ = nullptr;
    QComboBox* charsPerLine_ = nullptr;
    QCheckBox* buzzer_ = nullptr;
    QCheckBox* drawer_ = nullptr;
    QCheckBox* cutter_ = nullptr;
    QCheckBox* buzzerAfterPrint_ = nullptr;
    QCheckBox* autoReprint_ = nullptr;
};

}  // namespace kq
