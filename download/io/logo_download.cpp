/*
 * Converts every listed image file into a logo raster, builds one stored-logo definition from them
 * and sends its parts in order through sendInTurn, reporting the outcome on the notifier. All
 * files are converted first, so a file that fails ends the download before any byte is sent.
 */
#include "download/io/logo_download.h"

#include "download/io/image_decoding.h"
#include "download/model/logo_commands.h"

namespace kq {

bool downloadLogos(const std::vector<std::string>& paths, PaperFit fit, const SendOperation& operation,
                   const ConnectionRecord& record, Notifier& notifier, const TransferProgress& progress,
                   const SendPhaseListener& phases) {
    std::vector<LogoRaster> logos;
    for (const std::string& path : paths) {
        auto logo = logoFromImageFile(path, fit);
        if (!logo) {
            notifier.show({NoticeKind::Error, "PO_GSTR_DOWNLOAD_LOGO_ERR", path + ": " + logo.error()});
            return false;
        }
        logos.push_back(std::move(*logo));
    }
    const auto sends = buildLogoDefinition(std::move(logos));
    if (!sends) {
        notifier.show({NoticeKind::Error, sends.error(), {}});
        return false;
    }
    // The pointers in order point into payloads, which is fully built beforehand and never
    // resized, so they stay valid for the whole send.
    std::vector<MemoryPayload> payloads(sends->begin(), sends->end());
    std::vector<Payload*> order;
    for (MemoryPayload& payload : payloads) order.push_back(&payload);
    if (!sendInTurn(operation, record, order, /*report*/ false, progress, phases)) return false;
    notifier.show({NoticeKind::Success, "PO_GSTR_SET_SUCCESS", {}});
    return true;
}

}  // namespace kq
