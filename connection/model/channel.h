#pragma once
// One transport to the printer. A channel opens its target, writes, closes,
// and says how it went; it never talks to the operator itself.

#include <functional>
#include <memory>

#include "connection/model/bytes.h"
#include "connection/model/connection_record.h"
#include "connection/model/outcome.h"
#include "connection/model/payload.h"

namespace kq {

// What a channel is doing during a long write, for a busy line that says
// more than "sending": a network printer may hold the connection open for
// seconds after it has taken the bytes.
enum class SendPhase { WaitingForClose };
using SendPhaseListener = std::function<void(SendPhase)>;

class Channel {
public:
    virtual ~Channel() = default;

    // Opens the target, writes every byte of the payload, closes. A payload
    // that fails to give its bytes ends the write with that failure.
    // Channels that override this add `using Channel::write;` so the bytes
    // form below stays callable on them.
    virtual Outcome write(Payload& payload) = 0;

    // The same for bytes in memory.
    Outcome write(ByteView bytes) {
        MemoryPayload payload{bytes};
        return write(payload);
    }

    // Set before write() by senders that show progress; called on the
    // writing thread. Channels without phases worth telling ignore it;
    // channels that wrap another pass it on.
    virtual void setPhaseListener(SendPhaseListener /*listener*/) {}
};

// Picks the channel for a connection record; nullptr for a kind it does not know.
class ChannelProvider {
public:
    virtual ~ChannelProvider() = default;
    virtual std::unique_ptr<Channel> channelFor(const ConnectionRecord& record) = 0;
};

}  // namespace kq
