#pragma once
// A firmware update as the desktop program runs it (off the UI thread).

#include <string>

#include "connection/model/connection_record.h"
#include "connection/model/notifier.h"
#include "connection/model/payload.h"
#include "connection/model/send_operation.h"

namespace kq {

// Checks the firmware file (a refusal is shown with the file named) and sends
// its frame, streamed from the disk, with success reporting on; then
// "Update Firmware success" with the caption "Set success". True when sent.
bool updateFirmware(const std::string& path, const SendOperation& operation, const ConnectionRecord& record,
                    Notifier& notifier, const TransferProgress& progress,
                    const SendPhaseListener& phases = {});

}  // namespace kq
