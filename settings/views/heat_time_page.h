#pragma once
// The heat time page: how long the print head's dots are heated, 300 to
// 800 microseconds.

#include "settings/views/settings_page.h"

class QLineEdit;

namespace kq {

class HeatTimePage : public SettingsPage {
    Q_OBJECT

public:
    explicit HeatTimePage(PageContext context, QWidget* parent = nullptr);

private:
    QLineEdit* heatTimeEdit_;
};

}  // namespace kq
