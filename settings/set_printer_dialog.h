#pragma once
// The "Set Printer" dialog: a tab strip with the settings pages of the page
// table, one visible at a time. Pages are made once per opening and keep what
// the operator typed across tab switches. Closing (Enter, Esc, close box)
// sends nothing; while a send is running the pages are disabled and the
// dialog does not close.

#include <QDialog>

#include "connection/channel.h"
#include "connection/connection_record.h"
#include "connection/notifier.h"
#include "settings/background_sender.h"

class QProgressBar;
class QTabWidget;

namespace kq {

class CPrinterSetDlg : public QDialog {
    Q_OBJECT

public:
    // The record is copied: every send of this opening goes to the same target.
    CPrinterSetDlg(const ConnectionRecord& record, ChannelProvider& channels, Notifier& notifier,
                   QWidget* owner = nullptr);

    BackgroundSender& sender() { return sender_; }

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showBusy(bool busy);

    Notifier& notifier_;
    BackgroundSender sender_;
    QTabWidget* tabs_ = nullptr;
    QProgressBar* busyBar_ = nullptr;
    QWidget* focusBeforeSend_ = nullptr;
};

}  // namespace kq
