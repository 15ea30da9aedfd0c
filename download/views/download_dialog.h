#pragma once
// The "Download" dialog: the firmware page ("Program", shown first) and the
// logo page on a tab strip. Transfers run on a worker with a progress bar of
// the bytes sent and a line saying what is happening; meanwhile the pages
// are disabled, the cursor is busy and the dialog does not close. The result
// is shown once that is over. Enter and Esc close it otherwise.

#include <QDialog>

#include "connection/model/channel.h"
#include "connection/model/connection_description.h"
#include "connection/model/connection_record.h"
#include "connection/model/notifier.h"
#include "download/views/download_context.h"
#include "download/views/transfer_runner.h"

class QLabel;
class QProgressBar;
class QTabWidget;

namespace kq {

class DownloadDialog : public QDialog {
    Q_OBJECT

public:
    // The record is copied: every transfer of this opening goes to the same target.
    DownloadDialog(const ConnectionRecord& record, ChannelProvider& channels, Notifier& notifier,
                   FileChoosers choosers = systemFileChoosers(), QWidget* owner = nullptr);

    TransferRunner& runner() { return runner_; }

    // How the busy line and the results' detail name this opening's record.
    void setConnectionNames(const ConnectionNames& names);

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showBusy(bool busy);
    void showProgress(quint64 sent, quint64 total);
    void showPhase(SendPhase phase);

    const ConnectionRecord record_;
    Notifier& notifier_;
    QString target_;
    const FileChoosers choosers_;
    TransferRunner runner_;
    QTabWidget* tabs_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* busyLabel_ = nullptr;
    bool waitingForClose_ = false;
};

}  // namespace kq
