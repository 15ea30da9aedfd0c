#pragma once
// The "Download" dialog: the firmware page ("Program", shown first) and the
// logo page on a tab strip. Transfers run on a worker with a progress bar of
// the bytes sent; meanwhile the pages are disabled and the dialog does not
// close. Enter and Esc close it otherwise.

#include <QDialog>

#include "connection/model/channel.h"
#include "connection/model/connection_record.h"
#include "connection/model/notifier.h"
#include "connection/model/send_operation.h"
#include "download/views/download_context.h"
#include "download/views/transfer_runner.h"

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

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showBusy(bool busy);
    void showProgress(quint64 sent, quint64 total);

    const ConnectionRecord record_;
    const SendOperation operation_;
    Notifier& notifier_;
    const FileChoosers choosers_;
    TransferRunner runner_;
    QTabWidget* tabs_ = nullptr;
    QProgressBar* progress_ = nullptr;
};

}  // namespace kq
