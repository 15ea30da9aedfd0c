#pragma once
// The sequence number page: four characters stored in the printer, followed
// by a fixed number the operator cannot change.

#include "settings/views/settings_page.h"

class QLineEdit;

namespace kq {

class SequenceNumberPage : public SettingsPage {
    Q_OBJECT

public:
    explicit SequenceNumberPage(PageContext context, QWidget* parent = nullptr);

private:
    QLineEdit* sequenceNumberEdit_;
    QLineEdit* sequenceCountEdit_;
};

}  // namespace kq
