/*
 * Composes the detail text shown under a send's result from up to four lines: the connection, the
 * setting label, the system's reason, and for errors a next-step hint picked by failure id and
 * connection kind. showWithDetail replaces each notice's detail with this composite before showing
 * it, so the original reason survives as one of the lines. Empty parts are dropped and the rest
 * joined by newlines.
 */
#include "connection/model/result_detail.h"

#include "catalog/text_arguments.h"

namespace kq {
namespace {

// Empty lines are skipped and a newline goes only between lines, so the result never starts or
// ends with one.
void addLine(std::string& out, const std::string& line) {
    if (line.empty()) return;
    if (!out.empty()) out += '\n';
    out += line;
}

}  // namespace

std::string nextStepHint(ConnectionKind kind, MessageId failure) {
    // A file that cannot be used is no fault of the connection.
    for (const MessageId fileFailure :
         {MessageId{"PO_GSTR_INVALID_FIRMWARE"}, MessageId{"PO_GSTR_FIRMWARE_READ_FAIL"},
          MessageId{"PO_GSTR_FIRMWARE_TOO_LARGE"}})
        if (failure == fileFailure) return text("PO_GSTR_NEXT_FIRMWARE_FILE");
    // File failures are checked before the kind switch, so they get the same hint whatever the
    // connection.
    if (failure == MessageId{"PO_GSTR_DOWNLOAD_LOGO_ERR"}) return text("PO_GSTR_NEXT_LOGO_FILE");
    // Within each kind only the open failure (and for the spooler also the start-document failure)
    // gets a hint of its own; e.g. a USB open failure gives the open-device hint, any other USB
    // failure the printer-ready hint.
    switch (kind) {
        case ConnectionKind::Network:
            return text("PO_GSTR_NEXT_NETWORK");
        case ConnectionKind::Serial:
            if (failure == MessageId{"PO_GSTR_OPEN_COM_FAIL"}) return text("PO_GSTR_NEXT_OPEN_SERIAL");
            return text("PO_GSTR_NEXT_SERIAL");
        case ConnectionKind::Parallel:
            if (failure == MessageId{"PO_GSTR_OPEN_LPT_FAIL"}) return text("PO_GSTR_NEXT_OPEN_DEVICE");
            return text("PO_GSTR_NEXT_PRINTER_READY");
        case ConnectionKind::Usb:
            if (failure == MessageId{"PO_GSTR_OPEN_USB_FAIL"}) return text("PO_GSTR_NEXT_OPEN_DEVICE");
            return text("PO_GSTR_NEXT_PRINTER_READY");
        case ConnectionKind::Spooler:
            if (failure == MessageId{"PO_GSTR_OPEN_PRINTER_FAIL"}) return text("PO_GSTR_NEXT_QUEUE_MISSING");
            if (failure == MessageId{"PO_GSTR_START_DOC_FAIL"}) return text("PO_GSTR_NEXT_QUEUE_REJECTS");
            return text("PO_GSTR_NEXT_QUEUE");
    }
    // A kind outside the enum gives an empty hint, which addLine then drops.
    return {};
}

std::string resultDetail(const Notice& notice, const SendContext& context) {
    std::string out;
    if (!context.connection.empty()) addLine(out, text("PO_GSTR_RESULT_CONNECTION", {context.connection}));
    if (!context.setting.empty()) addLine(out, text("PO_GSTR_RESULT_SETTING", {context.setting}));
    if (!notice.detail.empty()) addLine(out, text("PO_GSTR_RESULT_REASON", {notice.detail}));
    // Success and FirmwareUpdated notices get no hint.
    if (notice.kind == NoticeKind::Error) addLine(out, nextStepHint(context.kind, notice.message));
    return out;
}

void showWithDetail(Notifier& notifier, const std::vector<Notice>& notices, const SendContext& context) {
    // The notice is taken by copy so the caller's vector keeps its reason; resultDetail reads that
    // reason before it is overwritten.
    for (Notice notice : notices) {
        notice.detail = resultDetail(notice, context);
        notifier.show(notice);
    }
}

}  // namespace kq
