// The spooler channel against a private CUPS server whose raw queue feeds a
// TCP sink on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <stop_token>
#include <thread>

#include "connection/io/spooler_channel.h"
#include "support/loopback.h"
#include "support/prerequisite.h"
#include "support/private_cupsd.h"
#include "support/tcp_sink.h"

namespace kq {
namespace {

using namespace std::chrono_literals;

class SpoolerChannelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!test::PrivateCupsd::available()) return;
        sink_ = new test::TcpSink;
        cupsd_ = new test::PrivateCupsd;
        started_ =
            cupsd_->start() && cupsd_->addRawQueue("kq_raw", sink_->port()) &&
            cupsd_->addRawQueue("kq_stopped", sink_->port()) && cupsd_->run("cupsdisable kq_stopped") &&
            cupsd_->addRawQueue("kq_rejecting", sink_->port()) && cupsd_->run("cupsreject kq_rejecting");
    }
    static void TearDownTestSuite() {
        delete cupsd_;
        delete sink_;
        cupsd_ = nullptr;
        sink_ = nullptr;
    }
    void SetUp() override {
        KQ_REQUIRE(test::PrivateCupsd::available(), "root, cupsd and lpadmin (packages cups, cups-client)");
        ASSERT_TRUE(started_) << "the private cupsd did not come up";
    }

    static test::TcpSink* sink_;
    static test::PrivateCupsd* cupsd_;
    static bool started_;
};

test::TcpSink* SpoolerChannelTest::sink_ = nullptr;
test::PrivateCupsd* SpoolerChannelTest::cupsd_ = nullptr;
bool SpoolerChannelTest::started_ = false;

TEST_F(SpoolerChannelTest, QueuesAreListedByName) {
    EXPECT_EQ(listSpoolerQueues(),
              (QueueListing{std::vector<std::string>{"kq_raw", "kq_rejecting", "kq_stopped"}}));
}

TEST_F(SpoolerChannelTest, RawJobArrivesByteForByte) {
    // Every byte value, so no filter may have touched the data.
    Bytes command(256);
    for (std::size_t i = 0; i < command.size(); ++i) command[i] = static_cast<std::uint8_t>(i);
    const std::size_t before = sink_->received().size();

    const Outcome outcome = SpoolerChannel("kq_raw").write(command);
    ASSERT_TRUE(outcome.ok()) << outcome.reason;

    const Bytes all = sink_->waitFor(before + command.size(), 30s);
    ASSERT_EQ(all.size(), before + command.size());
    EXPECT_EQ(Bytes(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), command);
}

TEST_F(SpoolerChannelTest, UnknownQueueCannotBeOpened) {
    for (const char* queue : {"kq_no_such_queue", ""}) {
        const Outcome outcome = SpoolerChannel(queue).write(Bytes{0x1B, 0x40});
        ASSERT_FALSE(outcome.ok()) << queue;
        EXPECT_EQ(*outcome.failure, MessageId{"PO_GSTR_OPEN_PRINTER_FAIL"});
        EXPECT_FALSE(outcome.reason.empty());
    }
}

TEST_F(SpoolerChannelTest, QueueRejectingJobsRefusesTheJob) {
    const Outcome outcome = SpoolerChannel("kq_rejecting").write(Bytes{0x1B, 0x40});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.failure, MessageId{"PO_GSTR_START_DOC_FAIL"});
    EXPECT_FALSE(outcome.reason.empty());
}

// A stopped queue still accepts jobs and holds them until it is started
// again, so the send itself succeeds.
TEST_F(SpoolerChannelTest, StoppedQueueAcceptsAndHoldsTheJob) {
    const Outcome outcome = SpoolerChannel("kq_stopped").write(Bytes{0x1B, 0x40});
    EXPECT_TRUE(outcome.ok()) << outcome.reason;
}

// Runs `calls` with CUPS_SERVER set to `server`, on a fresh thread: libcups
// reads the variable once per thread.
void withServer(const std::string& server, const std::function<void()>& calls) {
    const char* previous = std::getenv("CUPS_SERVER");
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("CUPS_SERVER", server.c_str(), 1);
    std::thread(calls).join();
    if (previous != nullptr)
        ::setenv("CUPS_SERVER", saved.c_str(), 1);
    else
        ::unsetenv("CUPS_SERVER");
}

TEST(SpoolerChannel, UnreachableServerCannotOpenThePrinter) {
    Outcome outcome;
    QueueListing queues = std::unexpected(std::string{"not listed"});
    // A socket path nobody listens on.
    withServer("/nonexistent/kq/cups.sock", [&] {
        outcome = SpoolerChannel("kq_raw").write(Bytes{0x00});
        queues = listSpoolerQueues();
    });

    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.failure, MessageId{"PO_GSTR_OPEN_PRINTER_FAIL"});
    EXPECT_FALSE(outcome.reason.empty());
    EXPECT_EQ(queues, QueueListing{});  // no server, no queues
}

// A server that accepts connections and never answers (the kernel accepts
// them for a listener that does not) is given up after the answer time-out.
TEST(SpoolerChannel, ASilentServerIsGivenUpWithAReason) {
    test::LoopbackListener silent;
    Outcome outcome;
    QueueListing queues, stopped;
    withServer("127.0.0.1:" + std::to_string(silent.port()), [&] {
        outcome = SpoolerChannel("kq_raw", 300ms).write(Bytes{0x12, 0x54});
        queues = listSpoolerQueues(300ms);
        // A stop request ends the wait long before the time-out.
        std::stop_source stop;
        stop.request_stop();
        stopped = listSpoolerQueues(std::chrono::hours{1}, stop.get_token());
    });

    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.failure, MessageId{"PO_GSTR_OPEN_PRINTER_FAIL"});
    EXPECT_EQ(outcome.reason, "the print server did not answer");
    EXPECT_EQ(queues, QueueListing{std::unexpected(std::string{"the print server did not answer"})});
    EXPECT_FALSE(stopped.has_value());
}

}  // namespace
}  // namespace kq
