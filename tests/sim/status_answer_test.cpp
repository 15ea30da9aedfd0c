// kqsim's answers to 10 04 n: found wherever they stand in the stream, even
// split between two reads, and shaped by the simulated state.
#include <gtest/gtest.h>

#include "sim/status_answer.h"
#include "status/model/status_reply.h"

namespace kq::sim {
namespace {

// The scanner keeps a partial request between feeds: the trailing 10 is held until the 04 and n
// arrive. In the last feed, 10 10 04 04 gives a request with n 4 from the second 10, and the idle
// state answers 0x12 to both requests.
TEST(StatusRequestScanner, AnswersRequestsAnywhereEvenSplitBetweenReads) {
    const SimulatedStatus idle;
    StatusRequestScanner scanner(idle);
    EXPECT_EQ(scanner.feed(Bytes{0x1B, 0x40, 0x10, 0x04, 0x01, 0x10}), (Bytes{0x12}));
    EXPECT_EQ(scanner.feed(Bytes{0x04}), Bytes{});
    EXPECT_EQ(scanner.feed(Bytes{0x02, 0x10, 0x10, 0x04, 0x04}), (Bytes{0x12, 0x12}));
    // Not a request: n out of range, or 10 04 broken up by another byte.
    EXPECT_EQ(scanner.feed(Bytes{0x10, 0x04, 0x05, 0x10, 0x00, 0x04, 0x01}), Bytes{});
}

// A mute status answers nothing, not even to well-formed requests with n 1 and 4.
TEST(StatusRequestScanner, MuteNeverAnswers) {
    const SimulatedStatus mute{.mute = true};
    StatusRequestScanner scanner(mute);
    EXPECT_EQ(scanner.feed(Bytes{0x10, 0x04, 0x01, 0x10, 0x04, 0x04}), Bytes{});
}

// Each state is answered for n 1 to 4 and the four bytes are decoded by the same code that reads a
// real printer's replies, so the simulator and the status reader must agree.
TEST(StatusReply, EverySimulatedStateDecodesToWhatWasSet) {
    struct Case {
        SimulatedStatus state;
        bool online;
        bool coverOpen;
        PaperLevel paper;
        std::vector<StatusCondition> errors;
    };
    using E = SimulatedError;
    const Case cases[] = {
        {{}, true, false, PaperLevel::Ok, {}},
        {{.paper = SimulatedPaper::NearEnd}, true, false, PaperLevel::NearEnd, {}},
        {{.paper = SimulatedPaper::Out, .coverOpen = true}, false, true, PaperLevel::Out, {}},
        {{.offline = true}, false, false, PaperLevel::Ok, {}},
        {{.error = E::Cutter},
         false,
         false,
         PaperLevel::Ok,
         {StatusCondition::Error, StatusCondition::CutterError}},
        {{.error = E::Unrecoverable},
         false,
         false,
         PaperLevel::Ok,
         {StatusCondition::Error, StatusCondition::UnrecoverableError}},
        {{.error = E::Recoverable},
         false,
         false,
         PaperLevel::Ok,
         {StatusCondition::Error, StatusCondition::AutoRecoverableError}},
    };
    for (const auto& c : cases) {
        std::array<std::uint8_t, 4> replies{};
        // A missing reply becomes 0 here, and fromReplies must still give a status for every case.
        for (std::uint8_t n = 1; n <= 4; ++n) replies[n - 1] = statusReply(c.state, n).value_or(0);
        const auto status = PrinterStatus::fromReplies(replies);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(status->online(), c.online);
        EXPECT_EQ(status->coverOpen(), c.coverOpen);
        EXPECT_EQ(status->paper(), c.paper);
        EXPECT_EQ(status->errors(), c.errors);
    }
    // Only n 1 to 4 get a reply.
    EXPECT_FALSE(statusReply({}, 0).has_value());
    EXPECT_FALSE(statusReply({}, 5).has_value());
}

}  // namespace
}  // namespace kq::sim
