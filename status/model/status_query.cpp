/*
 * Queries status by sending each request in kStatusRequests and waiting for its answer before
 * sending the next. awaitReply reads one byte at a time against a single deadline per request,
 * skipping bytes that fail the fixed-bit check and keeping the first few for the message.
 * unanswered turns a wait with nothing received into NoAnswer and a wait that saw only stray bytes
 * into NotAReply. queryStatus stops at the first send or reply failure.
 */
#include "status/model/status_query.h"

#include <array>

#include "connection/model/hex_text.h"

namespace kq {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Enough of what was skipped to recognise it in the message.
constexpr std::size_t kSkippedShown = 16;

// Whole seconds are shown as "s", anything else as milliseconds: 2000 gives "2 s", 2500 gives
// "2500 ms".
std::string durationText(milliseconds span) {
    const auto ms = span.count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

StatusFailure unanswered(StatusRequest request, const Bytes& skipped, std::size_t skippedCount,
                         const std::string& why) {
    const std::string asked = hexText(statusRequestBytes(request));
    // Any stray byte makes the failure NotAReply, even when the wait ended by time-out or close.
    // Its reason lists the kept bytes and adds " ..." when more were skipped than kept, for
    // example 20 skipped and 16 shown.
    if (skippedCount == 0)
        return {StatusFailureKind::NoAnswer, "PO_GSTR_STATUS_NO_ANSWER", asked + ": " + why};
    return {StatusFailureKind::NotAReply, "PO_GSTR_STATUS_NOT_A_REPLY",
            asked + ": received " + hexText(skipped) + (skippedCount > skipped.size() ? " ..." : "")};
}

// The answer to one request, skipping bytes that are not status replies.
std::expected<std::uint8_t, StatusFailure> awaitReply(StatusLink& link, StatusRequest request,
                                                      milliseconds timeout) {
    // The deadline is fixed once, so skipped bytes use up the same time budget, and each read
    // waits only for what remains.
    const auto deadline = Clock::now() + timeout;
    Bytes skipped;
    std::size_t skippedCount = 0;
    for (;;) {
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
        if (left < milliseconds{0})
            return std::unexpected(
                unanswered(request, skipped, skippedCount, "no answer within " + durationText(timeout)));
        const LinkRead read = link.readByte(left);
        switch (read.kind) {
            case LinkRead::Kind::Byte:
                if (isStatusReply(read.byte)) return read.byte;
                // Every skipped byte is counted, but only the first kSkippedShown are kept, which
                // bounds the message.
                if (skipped.size() < kSkippedShown) skipped.push_back(read.byte);
                ++skippedCount;
                break;
            case LinkRead::Kind::TimedOut:
                return std::unexpected(
                    unanswered(request, skipped, skippedCount, "no answer within " + durationText(timeout)));
            case LinkRead::Kind::Closed:
                return std::unexpected(
                    unanswered(request, skipped, skippedCount, "the printer closed the connection"));
            case LinkRead::Kind::Failed:
                return std::unexpected(StatusFailure{StatusFailureKind::ChannelFailed,
                                                     "PO_GSTR_STATUS_READ_FAIL", read.error.message()});
        }
    }
}

}  // namespace

StatusResult queryStatus(StatusLink& link, milliseconds replyTimeout) {
    std::array<std::uint8_t, kStatusRequests.size()> replies{};
    for (std::size_t i = 0; i < kStatusRequests.size(); ++i) {
        if (const auto error = link.send(statusRequestBytes(kStatusRequests[i])))
            return std::unexpected(StatusFailure{StatusFailureKind::ChannelFailed,
                                                 "PO_GSTR_STATUS_REQUEST_FAIL", error.message()});
        const auto reply = awaitReply(link, kStatusRequests[i], replyTimeout);
        if (!reply) return std::unexpected(reply.error());
        replies[i] = *reply;
    }
    // Every byte passed the fixed-bit check, so decoding cannot refuse.
    auto status = PrinterStatus::fromReplies(replies);
    return *std::move(status);
}

// Carries no reason, since nothing was sent or read.
StatusFailure unreadableStatus() {
    return {StatusFailureKind::Unreadable, "PO_GSTR_STATUS_UNREADABLE", {}};
}

}  // namespace kq
