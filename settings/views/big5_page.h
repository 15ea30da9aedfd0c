#pragma once
// The BIG5 page: six independent settings (emulation, Chinese character set,
// print speed, barcode bar ratio, paper width, automatic reprint), each with
// its own "Set" that sends only its own command.

#include "settings/views/settings_page.h"

namespace kq {

class Big5Page : public SettingsPage {
    Q_OBJECT

public:
    explicit Big5Page(PageContext context, QWidget* parent = nullptr);
};

}  // namespace kq
