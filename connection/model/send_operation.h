#pragma once
// The one road from a finished command to the printer: pick the channel by the
// connection kind, write, and tell the operator the outcome.

#include <optional>
#include <span>

#include "connection/model/bytes.h"
#include "connection/model/channel.h"
#include "connection/model/connection_record.h"
#include "connection/model/connection_settings.h"
#include "connection/model/notifier.h"
#include "connection/model/payload.h"

namespace kq {

// Failures are always shown. "Set success" is shown only when `report` is set
// and the channel is serial, parallel or network: USB and spooler sends stay
// silent on success.
bool shouldReportSuccess(ConnectionKind kind, bool report);

class SendOperation {
public:
    SendOperation(ChannelProvider& channels, Notifier& notifier) : channels_(channels), notifier_(notifier) {}

    // True when the channel delivered every byte. `phases` hears what the
    // channel is doing meanwhile, on the writing thread.
    bool send(const ConnectionRecord& record, Payload& payload, bool report,
              const SendPhaseListener& phases = {}) const;
    bool send(const ConnectionRecord& record, ByteView bytes, bool report,
              const SendPhaseListener& phases = {}) const {
        MemoryPayload payload{bytes};
        return send(record, payload, report, phases);
    }

private:
    ChannelProvider& channels_;
    Notifier& notifier_;
};

// Sends each payload in turn, stopping at the first that fails; `progress`
// hears the bytes sent of all of them, `phases` what each channel is doing.
// True when every send succeeded.
bool sendInTurn(const SendOperation& operation, const ConnectionRecord& record,
                std::span<Payload* const> payloads, bool report, const TransferProgress& progress,
                const SendPhaseListener& phases = {});

// The check run before a working dialog opens: a serial port never configured
// or a network address never entered is refused with the message to show.
std::optional<MessageId> readinessRefusal(const ConnectionRecord& record, const ConnectionSettings& settings);

}  // namespace kq
