#include "connection/model/send_operation.h"

namespace kq {

bool shouldReportSuccess(ConnectionKind kind, bool report) {
    switch (kind) {
        case ConnectionKind::Serial:
        case ConnectionKind::Parallel:
        case ConnectionKind::Network:
            return report;
        case ConnectionKind::Usb:
        case ConnectionKind::Spooler:
            return false;
    }
    return false;
}

bool SendOperation::send(const ConnectionRecord& record, Payload& payload, bool report) const {
    auto channel = channels_.channelFor(record);
    if (!channel) return false;
    const Outcome outcome = channel->write(payload);
    if (!outcome.ok()) {
        notifier_.show({NoticeKind::Error, *outcome.failure, outcome.reason, outcome.details});
        return false;
    }
    if (shouldReportSuccess(record.kind, report))
        notifier_.show({NoticeKind::Success, "PO_GSTR_SET_SUCCESS", {}});
    return true;
}

std::optional<MessageId> readinessRefusal(const ConnectionRecord& record,
                                          const ConnectionSettings& settings) {
    if (record.kind == ConnectionKind::Serial && !settings.savedSerial())
        return MessageId{"PO_GSTR_SET_COM_NEED_CONFIG"};
    if (record.kind == ConnectionKind::Network && settings.printerAddress() == kUnsetPrinterAddress)
        return MessageId{"PO_GSTR_SET_ENET_NEED_CONFIG"};
    return std::nullopt;
}

}  // namespace kq
