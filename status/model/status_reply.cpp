/*
 * Builds the three-byte request for each status query and decodes the one-byte answers against
 * kConditionBits. fromReplies decodes all four in request order, storing the raw bytes and
 * appending each reply's conditions. The accessors then derive paper level, errors and readiness
 * from that one list. Example: a printer reply of 0x1E passes the fixed-bit check and has both
 * 0x04 and 0x08 set, giving DrawerPin3High and Offline.
 */
#include "status/model/status_reply.h"

#include <algorithm>

namespace kq {

Bytes statusRequestBytes(StatusRequest request) {
    return {0x10, 0x04, static_cast<std::uint8_t>(request)};
}

std::expected<std::vector<StatusCondition>, NotAStatusReply> decodeReply(StatusRequest request,
                                                                         std::uint8_t reply) {
    if (!isStatusReply(reply)) return std::unexpected(NotAStatusReply{reply});
    std::vector<StatusCondition> set;
    // A mask with several bits matches when any of them is set, and conditions come out in table
    // order.
    for (const auto& bits : kConditionBits)
        if (bits.request == request && (reply & bits.mask) != 0) set.push_back(bits.condition);
    return set;
}

std::expected<PrinterStatus, NotAStatusReply> PrinterStatus::fromReplies(
    std::span<const std::uint8_t, 4> replies) {
    PrinterStatus status;
    for (std::size_t i = 0; i < kStatusRequests.size(); ++i) {
        auto decoded = decodeReply(kStatusRequests[i], replies[i]);
        // One bad byte refuses the whole status, and the replies already decoded are dropped with
        // it.
        if (!decoded) return std::unexpected(decoded.error());
        status.replies_[i] = replies[i];
        status.conditions_.insert(status.conditions_.end(), decoded->begin(), decoded->end());
    }
    return status;
}

bool PrinterStatus::has(StatusCondition condition) const {
    return std::ranges::find(conditions_, condition) != conditions_.end();
}

PaperLevel PrinterStatus::paper() const {
    // Out takes precedence over near-end when both are reported.
    if (has(StatusCondition::PaperEnd) || has(StatusCondition::StoppedByPaperEnd)) return PaperLevel::Out;
    if (has(StatusCondition::PaperNearEnd)) return PaperLevel::NearEnd;
    return PaperLevel::Ok;
}

bool isErrorCondition(StatusCondition condition) {
    switch (condition) {
        case StatusCondition::Error:
        case StatusCondition::CutterError:
        case StatusCondition::UnrecoverableError:
        case StatusCondition::AutoRecoverableError:
            return true;
        default:
            return false;
    }
}

std::vector<StatusCondition> PrinterStatus::errors() const {
    std::vector<StatusCondition> found;
    std::ranges::copy_if(conditions_, std::back_inserter(found), isErrorCondition);
    return found;
}

bool PrinterStatus::ready() const {
    // errors() builds a new vector on each call; ready() is true only when it is empty.
    return online() && !coverOpen() && paper() != PaperLevel::Out && errors().empty();
}

}  // namespace kq
