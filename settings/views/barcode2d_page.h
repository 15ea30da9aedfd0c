#pragma once
// The 2D barcode page: two-dimensional barcode support on or off.

#include "settings/views/settings_page.h"

class QComboBox;

namespace kq {

class Barcode2dPage : public SettingsPage {
    Q_OBJECT

public:
    explicit Barcode2dPage(PageContext context, QWidget* parent = nullptr);

private:
    QComboBox* typeCombo_;
};

}  // namespace kq
