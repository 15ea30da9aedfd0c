#pragma once
// Asking a printer for its status over any connection that can read back:
// each request goes out on its own and the first byte that passes the
// fixed-bit check is its answer. Bytes before it (automatic status, leftovers)
// are skipped, never decoded.

#include <chrono>
#include <cstdint>
#include <expected>
#include <string>
#include <system_error>

#include "catalog/message_id.h"
#include "connection/model/bytes.h"
#include "status/model/status_reply.h"

namespace kq {

// How long a printer may take to answer one request.
inline constexpr std::chrono::milliseconds kStatusReplyTimeout{2000};

// One read from the printer.
struct LinkRead {
    enum class Kind { Byte, TimedOut, Closed, Failed };
    Kind kind = Kind::TimedOut;
    std::uint8_t byte = 0;
    std::error_code error;  // for Failed

    static LinkRead of(std::uint8_t b) { return {Kind::Byte, b, {}}; }
    static LinkRead timedOut() { return {Kind::TimedOut, 0, {}}; }
    static LinkRead closed() { return {Kind::Closed, 0, {}}; }
    static LinkRead failed(std::error_code e) { return {Kind::Failed, 0, e}; }
};

// An open connection to the printer, both ways.
class StatusLink {
public:
    virtual ~StatusLink() = default;
    // Every byte, or the error.
    virtual std::error_code send(ByteView bytes) = 0;
    // The next byte, waiting at most `timeout`.
    virtual LinkRead readByte(std::chrono::milliseconds timeout) = 0;
};

enum class StatusFailureKind {
    Unreadable,     // the connection only writes: nothing was sent
    ChannelFailed,  // opening, sending or reading failed
    NoAnswer,       // nothing came back within the time-out
    NotAReply,      // bytes came back, but none was a status reply
};

struct StatusFailure {
    StatusFailureKind kind;
    MessageId message;
    std::string reason;
};

using StatusResult = std::expected<PrinterStatus, StatusFailure>;

// Sends the four requests one after another, each answered before the next
// goes out. Stops at the first request that gets no answer.
StatusResult queryStatus(StatusLink& link, std::chrono::milliseconds replyTimeout = kStatusReplyTimeout);

// The failure of a connection that cannot read back.
StatusFailure unreadableStatus();

}  // namespace kq
