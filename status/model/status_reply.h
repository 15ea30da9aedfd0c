#pragma once
// The real-time status requests (DLE EOT n) and the decoding of their one-byte
// replies. A printer answers each request at once, even while it is offline
// or out of paper, so these are how an operator learns why it does not print.

#include <array>
#include <cstdint>
#include <expected>
#include <span>
#include <vector>

#include "connection/model/bytes.h"

namespace kq {

// The value of n in 10 04 n: which status the printer reports.
enum class StatusRequest : std::uint8_t { Printer = 1, OfflineCause = 2, ErrorCause = 3, PaperSensor = 4 };

// In the order a query asks them.
inline constexpr std::array kStatusRequests{StatusRequest::Printer, StatusRequest::OfflineCause,
                                            StatusRequest::ErrorCause, StatusRequest::PaperSensor};

Bytes statusRequestBytes(StatusRequest request);

// Every reply byte has bits 1 and 4 set and bits 0 and 7 clear. Anything else
// (automatic status, leftovers of earlier output) is not an answer.
inline constexpr std::uint8_t kReplyFixedMask = 0x93;
inline constexpr std::uint8_t kReplyFixedBits = 0x12;

constexpr bool isStatusReply(std::uint8_t byte) {
    return (byte & kReplyFixedMask) == kReplyFixedBits;
}

enum class StatusCondition {
    DrawerPin3High,        // printer: the drawer kick connector's pin 3 is high
    Offline,               // printer
    CoverOpen,             // offline cause
    FeedButton,            // offline cause: paper is being fed by the feed button
    StoppedByPaperEnd,     // offline cause: printing stopped because the paper ran out
    Error,                 // offline cause: an error occurred
    CutterError,           // error cause
    UnrecoverableError,    // error cause
    AutoRecoverableError,  // error cause
    PaperNearEnd,          // paper roll sensor
    PaperEnd,              // paper roll sensor
};

// Which bits of which reply carry a condition. A paper sensor has two bits
// (one per sensor pair); either one set counts.
struct ConditionBits {
    StatusRequest request;
    std::uint8_t mask;
    StatusCondition condition;
};

inline constexpr std::array kConditionBits{
    ConditionBits{StatusRequest::Printer, 0x04, StatusCondition::DrawerPin3High},
    ConditionBits{StatusRequest::Printer, 0x08, StatusCondition::Offline},
    ConditionBits{StatusRequest::OfflineCause, 0x04, StatusCondition::CoverOpen},
    ConditionBits{StatusRequest::OfflineCause, 0x08, StatusCondition::FeedButton},
    ConditionBits{StatusRequest::OfflineCause, 0x20, StatusCondition::StoppedByPaperEnd},
    ConditionBits{StatusRequest::OfflineCause, 0x40, StatusCondition::Error},
    ConditionBits{StatusRequest::ErrorCause, 0x08, StatusCondition::CutterError},
    ConditionBits{StatusRequest::ErrorCause, 0x20, StatusCondition::UnrecoverableError},
    ConditionBits{StatusRequest::ErrorCause, 0x40, StatusCondition::AutoRecoverableError},
    ConditionBits{StatusRequest::PaperSensor, 0x0C, StatusCondition::PaperNearEnd},
    ConditionBits{StatusRequest::PaperSensor, 0x60, StatusCondition::PaperEnd},
};

// A byte that fails the fixed-bit check.
struct NotAStatusReply {
    std::uint8_t byte;
};

// The conditions one reply reports, in table order.
std::expected<std::vector<StatusCondition>, NotAStatusReply> decodeReply(StatusRequest request,
                                                                         std::uint8_t reply);

enum class PaperLevel { Ok, NearEnd, Out };

// The printer's state from the replies to all four requests.
class PrinterStatus {
public:
    // Replies in the order of kStatusRequests; refused when one of them is not
    // a status reply.
    static std::expected<PrinterStatus, NotAStatusReply> fromReplies(
        std::span<const std::uint8_t, 4> replies);

    const std::array<std::uint8_t, 4>& replies() const { return replies_; }
    bool has(StatusCondition condition) const;
    const std::vector<StatusCondition>& conditions() const { return conditions_; }

    bool online() const { return !has(StatusCondition::Offline); }
    bool coverOpen() const { return has(StatusCondition::CoverOpen); }
    // Out when the sensor says so or printing stopped for want of paper.
    PaperLevel paper() const;
    // The error conditions that are set, in table order.
    std::vector<StatusCondition> errors() const;
    // Online, paper not out, no error and the cover closed: it will print.
    bool ready() const;

    friend bool operator==(const PrinterStatus&, const PrinterStatus&) = default;

private:
    std::array<std::uint8_t, 4> replies_{};
    std::vector<StatusCondition> conditions_;
};

bool isErrorCondition(StatusCondition condition);

}  // namespace kq
