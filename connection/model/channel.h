#pragma once
// One transport to the printer. A channel opens its target, writes, closes,
// and says how it went; it never talks to the operator itself.

#include <memory>
#include <optional>
#include <string>

#include "catalog/message_id.h"
#include "connection/model/bytes.h"
#include "connection/model/connection_record.h"

namespace kq {

struct Outcome {
    std::optional<MessageId> failure;  // empty on success
    std::string reason;                // the operating system's words, if any
    // The errno behind a failure to reach the printer (a refused open, a
    // refused connection), 0 when there is none; it tells what is worth
    // diagnosing.
    int systemError = 0;
    // A longer explanation for the operator who wants to fix it, added by
    // whoever can give one; shown behind a button.
    std::string details{};

    bool ok() const { return !failure.has_value(); }
    static Outcome success() { return {}; }
    static Outcome fail(MessageId id, std::string reason = {}, int systemError = 0) {
        return {id, std::move(reason), systemError, {}};
    }
};

class Channel {
public:
    virtual ~Channel() = default;
    virtual Outcome write(ByteView bytes) = 0;
};

// Picks the channel for a connection record; nullptr for a kind it does not know.
class ChannelProvider {
public:
    virtual ~ChannelProvider() = default;
    virtual std::unique_ptr<Channel> channelFor(const ConnectionRecord& record) = 0;
};

}  // namespace kq
