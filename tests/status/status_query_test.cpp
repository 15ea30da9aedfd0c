// The query exchange over a scripted link: one request at a time, the first
// byte that passes the fixed-bit check taken as the answer.
#include <gtest/gtest.h>

#include <deque>

#include "status/model/status_query.h"

namespace kq {
namespace {

using std::chrono::milliseconds;

// Answers each request with the reads queued for it; an empty queue is a
// time-out.
class ScriptedLink : public StatusLink {
public:
    // Every request that went out, in order; tests count it to see where the query stopped.
    std::vector<Bytes> sent;
    // script[i] feeds the reads made after the (i+1)th send.
    std::deque<std::deque<LinkRead>> script;  // one queue per request
    // When set, every send fails and nothing is recorded.
    std::error_code sendError;

    std::error_code send(ByteView bytes) override {
        if (sendError) return sendError;
        sent.emplace_back(bytes.begin(), bytes.end());
        return {};
    }
    LinkRead readByte(milliseconds) override {
        // A request beyond the script, or one whose queue has run dry, times out.
        if (sent.size() > script.size() || script[sent.size() - 1].empty()) return LinkRead::timedOut();
        auto& queue = script[sent.size() - 1];
        const LinkRead read = queue.front();
        queue.pop_front();
        return read;
    }
};

LinkRead byte(std::uint8_t b) {
    return LinkRead::of(b);
}

TEST(StatusQuery, AsksTheFourRequestsInOrderAndDecodesTheAnswers) {
    ScriptedLink link;
    // The same replies as kqsim's paper-out, cover-open state: 1A is offline, 36 has cover open,
    // and 7E has the paper-end bit, so paper is Out.
    link.script = {{byte(0x1A)}, {byte(0x36)}, {byte(0x12)}, {byte(0x7E)}};
    const auto result = queryStatus(link, milliseconds{50});
    ASSERT_TRUE(result.has_value()) << result.error().reason;
    EXPECT_EQ(
        link.sent,
        (std::vector<Bytes>{{0x10, 0x04, 0x01}, {0x10, 0x04, 0x02}, {0x10, 0x04, 0x03}, {0x10, 0x04, 0x04}}));
    EXPECT_EQ(result->replies(), (std::array<std::uint8_t, 4>{0x1A, 0x36, 0x12, 0x7E}));
    EXPECT_FALSE(result->online());
    EXPECT_TRUE(result->coverOpen());
    EXPECT_EQ(result->paper(), PaperLevel::Out);
}

TEST(StatusQuery, SkipsBytesThatAreNotStatusReplies) {
    // An automatic status block (first byte 10, then 00 0F 00) and a stray
    // letter arrive before the answer.
    ScriptedLink link;
    // 10, 00, 0F and 'A' (41) each break the fixed bits (bit 1 or bit 4 clear, or bit 0 set), so
    // they are skipped until 12 passes. The other three requests are answered directly.
    link.script = {{byte(0x10), byte(0x00), byte(0x0F), byte(0x00), byte('A'), byte(0x12)},
                   {byte(0x12)},
                   {byte(0x12)},
                   {byte(0x12)}};
    const auto result = queryStatus(link, milliseconds{50});
    ASSERT_TRUE(result.has_value()) << result.error().reason;
    EXPECT_EQ(result->replies(), (std::array<std::uint8_t, 4>{0x12, 0x12, 0x12, 0x12}));
}

// With an empty script the first read times out. The query gives up at once, and the reason is the
// request in hex plus the wait in milliseconds.
TEST(StatusQuery, SilenceIsNoAnswerAndStopsAtTheFirstRequest) {
    ScriptedLink link;
    const auto result = queryStatus(link, milliseconds{50});
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind, StatusFailureKind::NoAnswer);
    EXPECT_EQ(result.error().message, MessageId{"PO_GSTR_STATUS_NO_ANSWER"});
    EXPECT_EQ(result.error().reason, "10 04 01: no answer within 50 ms");
    EXPECT_EQ(link.sent.size(), 1U) << "no further requests after a silent one";
}

// The second request receives only 4F 4B, both with bit 0 set, and then times out. Because bytes
// did arrive, the kind is NotAReply rather than NoAnswer, and the reason lists them.
TEST(StatusQuery, OnlyForeignBytesAreNotAReplyAndShowWhatCame) {
    ScriptedLink link;
    link.script = {{byte(0x12)}, {byte('O'), byte('K')}};
    const auto result = queryStatus(link, milliseconds{50});
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind, StatusFailureKind::NotAReply);
    EXPECT_EQ(result.error().reason, "10 04 02: received 4F 4B");
}

// Three failure points. A closed connection counts as NoAnswer with its own reason. A read error
// is ChannelFailed. A send error is reported as a request failure whose reason is the error_code's
// message.
TEST(StatusQuery, ClosedConnectionAndErrorsAreReported) {
    {
        ScriptedLink link;
        link.script = {{LinkRead::closed()}};
        const auto result = queryStatus(link, milliseconds{50});
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().kind, StatusFailureKind::NoAnswer);
        EXPECT_EQ(result.error().reason, "10 04 01: the printer closed the connection");
    }
    {
        ScriptedLink link;
        link.script = {{LinkRead::failed(std::make_error_code(std::errc::io_error))}};
        const auto result = queryStatus(link, milliseconds{50});
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().kind, StatusFailureKind::ChannelFailed);
        EXPECT_EQ(result.error().message, MessageId{"PO_GSTR_STATUS_READ_FAIL"});
    }
    {
        ScriptedLink link;
        link.sendError = std::make_error_code(std::errc::broken_pipe);
        const auto result = queryStatus(link, milliseconds{50});
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().message, MessageId{"PO_GSTR_STATUS_REQUEST_FAIL"});
        EXPECT_EQ(result.error().reason, std::make_error_code(std::errc::broken_pipe).message());
    }
}

}  // namespace
}  // namespace kq
