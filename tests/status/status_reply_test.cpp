// Decoding the one-byte replies to the four status requests.
#include <gtest/gtest.h>

#include "connection/model/hex_text.h"
#include "status/model/status_reply.h"

namespace kq {
namespace {

using C = StatusCondition;
using R = StatusRequest;

// Each request is DLE EOT (10 04) followed by its number 1 to 4.
TEST(StatusRequests, AreDleEotWithTheirNumber) {
    EXPECT_EQ(statusRequestBytes(R::Printer), (Bytes{0x10, 0x04, 0x01}));
    EXPECT_EQ(statusRequestBytes(R::OfflineCause), (Bytes{0x10, 0x04, 0x02}));
    EXPECT_EQ(statusRequestBytes(R::ErrorCause), (Bytes{0x10, 0x04, 0x03}));
    EXPECT_EQ(statusRequestBytes(R::PaperSensor), (Bytes{0x10, 0x04, 0x04}));
}

struct BitCase {
    R request;
    std::uint8_t reply;
    std::vector<C> conditions;
};

// Shows the request number and the reply in hex, so a failing case can be read at a glance.
void PrintTo(const BitCase& c, std::ostream* out) {
    *out << "request " << int{static_cast<std::uint8_t>(c.request)} << " reply " << hexByte(c.reply);
}

class ReplyBits : public ::testing::TestWithParam<BitCase> {};

TEST_P(ReplyBits, NameTheirConditions) {
    const auto& c = GetParam();
    // The conditions come back in the order the cases list them; idle 12 decodes to an empty list.
    const auto decoded = decodeReply(c.request, c.reply);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, c.conditions);
}

// Every bit of every reply on its own over the idle pattern 12, plus the
// undefined bits 5 and 6 of the printer reply and bit 2 of the error cause,
// which name nothing.
INSTANTIATE_TEST_SUITE_P(
    EachBit, ReplyBits,
    ::testing::Values(
        BitCase{R::Printer, 0x12, {}}, BitCase{R::Printer, 0x16, {C::DrawerPin3High}},
        BitCase{R::Printer, 0x1A, {C::Offline}}, BitCase{R::Printer, 0x72, {}},
        BitCase{R::OfflineCause, 0x12, {}}, BitCase{R::OfflineCause, 0x16, {C::CoverOpen}},
        BitCase{R::OfflineCause, 0x1A, {C::FeedButton}},
        BitCase{R::OfflineCause, 0x32, {C::StoppedByPaperEnd}}, BitCase{R::OfflineCause, 0x52, {C::Error}},
        BitCase{R::ErrorCause, 0x16, {}}, BitCase{R::ErrorCause, 0x1A, {C::CutterError}},
        BitCase{R::ErrorCause, 0x32, {C::UnrecoverableError}},
        BitCase{R::ErrorCause, 0x52, {C::AutoRecoverableError}}, BitCase{R::PaperSensor, 0x12, {}},
        BitCase{R::PaperSensor, 0x1E, {C::PaperNearEnd}}, BitCase{R::PaperSensor, 0x16, {C::PaperNearEnd}},
        BitCase{R::PaperSensor, 0x72, {C::PaperEnd}}, BitCase{R::PaperSensor, 0x32, {C::PaperEnd}},
        BitCase{R::PaperSensor, 0x7E, {C::PaperNearEnd, C::PaperEnd}},
        BitCase{R::OfflineCause, 0x7E, {C::CoverOpen, C::FeedButton, C::StoppedByPaperEnd, C::Error}}));

// The fixed pattern is bits 1 and 4 set and bits 0 and 7 clear. Every request kind rejects the
// same bytes, and the error carries the offending byte.
TEST(ReplyBits, FixedBitsOutOfPatternAreNotAStatusReply) {
    // Bit 0 set, bit 1 clear, bit 4 clear, bit 7 set: each alone spoils it.
    for (const std::uint8_t bad : Bytes{0x13, 0x10, 0x02, 0x92, 0x00, 0xFF, 0x41})
        for (const R request : kStatusRequests) {
            const auto decoded = decodeReply(request, bad);
            ASSERT_FALSE(decoded.has_value()) << int{bad};
            EXPECT_EQ(decoded.error().byte, bad);
        }
}

// On a failed parse the failure is recorded and a default status returned, so the loop in the
// caller keeps checking the rest.
PrinterStatus statusOf(std::array<std::uint8_t, 4> replies) {
    auto status = PrinterStatus::fromReplies(replies);
    EXPECT_TRUE(status.has_value());
    return status.value_or(PrinterStatus{});
}

TEST(PrinterStatus, IdlePrinterIsReady) {
    const auto status = statusOf({0x12, 0x12, 0x12, 0x12});
    EXPECT_TRUE(status.online());
    EXPECT_FALSE(status.coverOpen());
    EXPECT_EQ(status.paper(), PaperLevel::Ok);
    EXPECT_TRUE(status.errors().empty());
    EXPECT_TRUE(status.ready());
}

// Any offline, cover, paper-out or error condition makes the printer not ready. Paper Out comes
// either from the paper-end sensor (72) or from the offline cause's stopped-by-paper-end bit (32).
TEST(PrinterStatus, ReadinessFollowsEveryReasonNotToPrint) {
    struct Case {
        std::array<std::uint8_t, 4> replies;
        bool ready;
        PaperLevel paper;
    };
    const Case cases[] = {
        {{0x12, 0x12, 0x12, 0x1E}, true, PaperLevel::NearEnd},  // near end still prints
        {{0x16, 0x12, 0x12, 0x12}, true, PaperLevel::Ok},       // drawer pin high is no fault
        {{0x1A, 0x12, 0x12, 0x12}, false, PaperLevel::Ok},      // offline
        {{0x12, 0x16, 0x12, 0x12}, false, PaperLevel::Ok},      // cover open
        {{0x12, 0x12, 0x12, 0x72}, false, PaperLevel::Out},     // paper end sensor
        {{0x12, 0x32, 0x12, 0x12}, false, PaperLevel::Out},     // stopped by paper end
        {{0x12, 0x12, 0x1A, 0x12}, false, PaperLevel::Ok},      // cutter error
        {{0x12, 0x52, 0x12, 0x12}, false, PaperLevel::Ok},      // error
    };
    for (const auto& c : cases) {
        const auto status = statusOf(c.replies);
        EXPECT_EQ(status.ready(), c.ready) << int{c.replies[0]} << ' ' << int{c.replies[1]};
        EXPECT_EQ(status.paper(), c.paper);
    }
}

TEST(PrinterStatus, OneBadReplyRefusesTheWhole) {
    // 93 has bit 0 and bit 7 set, so it breaks the fixed pattern.
    const std::array<std::uint8_t, 4> replies{0x12, 0x12, 0x93, 0x12};
    const auto status = PrinterStatus::fromReplies(replies);
    ASSERT_FALSE(status.has_value());
    // The error names the one bad byte, not a position.
    EXPECT_EQ(status.error().byte, 0x93);
}

}  // namespace
}  // namespace kq
