/*
 * Carries payloads to the printer: send asks the provider for a channel, hands on an optional
 * phase listener, writes and tells the notifier how it went. sendInTurn chains several payloads to
 * one record with cumulative progress, and readinessRefusal checks the saved settings before any
 * dialog opens.
 */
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
    // A kind value outside the enum stays silent.
    return false;
}

bool SendOperation::send(const ConnectionRecord& record, Payload& payload, bool report,
                         const SendPhaseListener& phases) const {
    auto channel = channels_.channelFor(record);
    // An unknown kind fails without any notice shown.
    if (!channel) return false;
    if (phases) channel->setPhaseListener(phases);
    const Outcome outcome = channel->write(payload);
    if (!outcome.ok()) {
        notifier_.show({NoticeKind::Error, *outcome.failure, outcome.reason, outcome.details});
        return false;
    }
    if (shouldReportSuccess(record.kind, report))
        notifier_.show({NoticeKind::Success, "PO_GSTR_SET_SUCCESS", {}});
    return true;
}

bool sendInTurn(const SendOperation& operation, const ConnectionRecord& record,
                std::span<Payload* const> payloads, bool report, const TransferProgress& progress,
                const SendPhaseListener& phases) {
    std::uint64_t total = 0;
    // The total is summed up front so every progress call reports against the same denominator.
    for (const Payload* payload : payloads) total += payload->size();
    std::uint64_t before = 0;
    for (Payload* payload : payloads) {
        // `before` is captured by reference, so each call adds the bytes of payloads already
        // finished: with sizes 1000 and 500, 200 bytes into the second reports 1200 of 1500.
        WatchedPayload watched(*payload, [&](std::uint64_t written) {
            if (progress) progress(before + written, total);
        });
        // Each payload gets its own channel; payloads before a failure stay delivered.
        if (!operation.send(record, watched, report, phases)) return false;
        // Advanced by the payload's declared size, and only after a successful send.
        before += payload->size();
    }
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
