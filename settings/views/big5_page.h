#pragma once
// The BIG5 page: six independent settings (emulation, Chinese character set,
// print speed, barcode bar ratio, paper width, automatic reprint), each with
// its own "Set" that sends only its own command.

#include "settings/views/settings_page.h"

namespace kq {

class CBig5TabDlg : public SettingsPage {
    Q_OBJECT

public:
    explicit CBig5TabDlg(PageContext context, QWidget* parent = nullptr);
};

}  // namespace kq
