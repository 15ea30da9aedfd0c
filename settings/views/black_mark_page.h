#pragma once
// The black mark page: detection on and off, the mark's length and width,
// where printing starts and where the paper is cut after the mark, and two
// test buttons. Each button sends one command.

#include "settings/views/settings_page.h"

class QLineEdit;

namespace kq {

class BlackMarkPage : public SettingsPage {
    Q_OBJECT

public:
    explicit BlackMarkPage(PageContext context, QWidget* parent = nullptr);

private:
    QLineEdit* lengthEdit_ = nullptr;
    QLineEdit* widthEdit_ = nullptr;
    QLineEdit* printAfterEdit_ = nullptr;
    QLineEdit* cutAfterEdit_ = nullptr;
};

}  // namespace kq
