#pragma once
// "Configure LPT Port": the parallel ports' transmission retry time-out.
// OK stores the typed text (an empty text too) and closes; a store that
// cannot be written is reported and the dialog closes all the same. Cancel
// and Esc store nothing.

#include <QDialog>

#include "connection/io/lpt_timeout_store.h"
#include "connection/model/notifier.h"

class QLineEdit;

namespace kq {

class LptPortDialog : public QDialog {
    Q_OBJECT

public:
    LptPortDialog(int timeout, const LptTimeoutStore& store, Notifier& notifier, QWidget* parent = nullptr);

    void accept() override;

private:
    const LptTimeoutStore& store_;
    Notifier& notifier_;
    QLineEdit* timeout_ = nullptr;
};

}  // namespace kq
