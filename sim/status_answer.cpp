/*
 * Computes the one-byte replies to real-time status requests from a SimulatedStatus, and picks 10
 * 04 n requests out of incoming pieces so each reply is due as soon as its n arrives.
 */
#include "sim/status_answer.h"

namespace kq::sim {
namespace {

constexpr std::uint8_t kFixedBits = 0x12;

}  // namespace

// Each reply starts from kFixedBits and adds only the bits its n reports: with paper Out, n 4
// gives 0x12 | 0x0C | 0x60 = 0x7E.
std::optional<std::uint8_t> statusReply(const SimulatedStatus& s, std::uint8_t n) {
    const bool paperOut = s.paper == SimulatedPaper::Out;
    const bool error = s.error != SimulatedError::None;
    std::uint8_t reply = kFixedBits;
    switch (n) {
        case 1:
            if (s.offline || s.coverOpen || paperOut || error) reply |= 0x08;
            return reply;
        case 2:
            if (s.coverOpen) reply |= 0x04;
            if (paperOut) reply |= 0x20;
            if (error) reply |= 0x40;
            return reply;
        case 3:
            if (s.error == SimulatedError::Cutter) reply |= 0x08;
            if (s.error == SimulatedError::Unrecoverable) reply |= 0x20;
            if (s.error == SimulatedError::Recoverable) reply |= 0x40;
            return reply;
        case 4:
            // The near-end sensor sees no paper either once the roll is out.
            if (s.paper != SimulatedPaper::Ok) reply |= 0x0C;
            if (paperOut) reply |= 0x60;
            return reply;
        default:
            return std::nullopt;
    }
}

Bytes StatusRequestScanner::feed(ByteView bytes) {
    Bytes replies;
    for (const std::uint8_t b : bytes) {
        // matched_ survives between calls, so 10 in one piece and 04 02 in the next still give the
        // reply to n 2; an n without a reply, or a mute status, adds nothing.
        if (matched_ == 2) {
            if (const auto reply = statusReply(*status_, b); reply && !status_->mute)
                replies.push_back(*reply);
        } else if (matched_ == 1 && b == 0x04) {
            matched_ = 2;
            continue;
        }
        // Runs after the n byte too, so an n of 10 can begin the next request.
        matched_ = b == 0x10 ? 1 : 0;
    }
    return replies;
}

}  // namespace kq::sim
