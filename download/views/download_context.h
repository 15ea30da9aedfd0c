#pragma once
// What the Download dialog's pages share: the runner their transfers go
// through (it sends over the dialog's channels and shows the results), the
// record of this opening, the notifier for what the pages refuse
// themselves, and the file choosers (the system's file dialogs; tests hand
// in their own).

#include <QString>
#include <QStringList>
#include <functional>

#include "connection/model/connection_record.h"
#include "connection/model/notifier.h"
#include "download/views/transfer_runner.h"

class QWidget;

namespace kq {

struct FileChoosers {
    // Image files for the logo list; empty when cancelled.
    std::function<QStringList(QWidget* owner)> logos;
    // One firmware file; empty when cancelled.
    std::function<QString(QWidget* owner)> firmware;
};

// The system's open-file dialogs.
FileChoosers systemFileChoosers();

struct DownloadContext {
    TransferRunner& runner;
    const ConnectionRecord& record;
    Notifier& notifier;
    const FileChoosers& choosers;
};

}  // namespace kq
