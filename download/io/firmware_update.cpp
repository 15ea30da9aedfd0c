/*
 * Runs a firmware update. It opens and checks the file as a frame and sends that frame through
 * sendInTurn as the only payload. The success notice is shown only when the send succeeds.
 */
#include "download/io/firmware_update.h"

#include "download/io/firmware_file.h"

namespace kq {

bool updateFirmware(const std::string& path, const SendOperation& operation, const ConnectionRecord& record,
                    Notifier& notifier, const TransferProgress& progress, const SendPhaseListener& phases) {
    auto frame = FirmwareFrame::open(path);
    if (!frame) {
        notifier.show({NoticeKind::Error, frame.error().message, frame.error().detail});
        return false;
    }
    // The frame stays owned by the expected and only its address is passed, so it must outlive the
    // send.
    Payload* sends[] = {&*frame};
    if (!sendInTurn(operation, record, sends, /*report*/ true, progress, phases)) return false;
    notifier.show({NoticeKind::FirmwareUpdated, "PO_GSTR_UPDATE_FIRMWARE_SUCCESS", {}});
    return true;
}

}  // namespace kq
