// The spooler channel against a private CUPS server whose raw queue feeds a
// TCP sink on loopback.
#include <gtest/gtest.h>

#include <chrono>

#include "connection/io/spooler_channel.h"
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
    EXPECT_EQ(listSpoolerQueues(), (std::vector<std::string>{"kq_raw", "kq_rejecting", "kq_stopped"}));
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

TEST(SpoolerChannel, UnreachableServerCannotOpenThePrinter) {
    // A socket path nobody listens on: libcups reads CUPS_SERVER once per
    // thread, so ask from a fresh one.
    const char* previous = std::getenv("CUPS_SERVER");
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("CUPS_SERVER", "/nonexistent/kq/cups.sock", 1);
    Outcome outcome;
    std::vector<std::string> queues{"x"};
    std::thread([&] {
        outcome = SpoolerChannel("kq_raw").write(Bytes{0x00});
        queues = listSpoolerQueues();
    }).join();
    if (previous != nullptr)
        ::setenv("CUPS_SERVER", saved.c_str(), 1);
    else
        ::unsetenv("CUPS_SERVER");

    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.failure, MessageId{"PO_GSTR_OPEN_PRINTER_FAIL"});
    EXPECT_FALSE(outcome.reason.empty());
    EXPECT_TRUE(queues.empty());
}

}  // namespace
}  // namespace kq
