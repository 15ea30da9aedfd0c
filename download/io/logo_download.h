#pragma once
// A logo download as the desktop program runs it (off the UI thread): every
// listed file is converted before anything is sent, so the printer never gets
// a header announcing logos that do not follow; then the definition goes out
// part by part, and the operator hears once how it ended.

#include <string>
#include <vector>

#include "connection/model/connection_record.h"
#include "connection/model/notifier.h"
#include "connection/model/payload.h"
#include "connection/model/send_operation.h"
#include "download/model/paper_fit.h"

namespace kq {

// A file that does not convert shows "Download logo fail" naming it, and
// nothing is sent. A failed send ends the download (its channel said why).
// "Set success" only when every part went out. True in that case.
bool downloadLogos(const std::vector<std::string>& paths, PaperFit fit, const SendOperation& operation,
                   const ConnectionRecord& record, Notifier& notifier, const TransferProgress& progress,
                   const SendPhaseListener& phases = {});

}  // namespace kq
