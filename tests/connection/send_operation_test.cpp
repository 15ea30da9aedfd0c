/*
 * Tests how SendOperation turns a channel write into user notices, and how readinessRefusal
 * decides whether a connection may be used yet. The parameterised suite runs every connection kind
 * with reporting on and off. RecordingChannels captures each write and can be told to fail, and
 * RecordingNotifier keeps every notice, so each case compares the whole notice list. A success
 * notice appears only when reporting is asked for and the kind is Serial, Parallel or Network. A
 * failure always gives one error notice with its message id and the system's reason, whatever the
 * kind or flag.
 */
#include <gtest/gtest.h>

#include "connection/model/send_operation.h"
#include "support/recording_channel.h"
#include "support/recording_notifier.h"

namespace kq {
namespace {

using test::RecordedNotice;

// One row of the policy table: the connection kind, the report flag passed to send, and whether a
// success notice must follow.
struct PolicyCase {
    ConnectionKind kind;
    bool report;
    bool expectSuccessNotice;
};

class NotificationPolicy : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(NotificationPolicy, SuccessIsReportedOnlyForSerialParallelAndNetwork) {
    const auto& c = GetParam();
    test::RecordingChannels channels;
    test::RecordingNotifier notifier;
    const SendOperation op(channels, notifier);
    const Bytes bytes{0x1F, 0x74};

    // A successful send returns true even when no notice is wanted, and exactly one write carrying
    // the bytes unchanged must reach the channel.
    EXPECT_TRUE(op.send({c.kind, "target"}, bytes, c.report));
    ASSERT_EQ(channels.writes().size(), 1U);
    EXPECT_EQ(channels.writes()[0].bytes, bytes);
    std::vector<RecordedNotice> expected;
    // The success notice has an empty reason; for Usb and Spooler the list stays empty even with
    // report set.
    if (c.expectSuccessNotice) expected.push_back({NoticeKind::Success, "PO_GSTR_SET_SUCCESS", ""});
    EXPECT_EQ(notifier.notices(), expected);
}

TEST_P(NotificationPolicy, FailuresAreAlwaysShownWithTheirReason) {
    const auto& c = GetParam();
    test::RecordingChannels channels;
    test::RecordingNotifier notifier;
    // The recording channels are set to return this failing Outcome, so send sees the id and
    // reason as if the device had refused.
    channels.failWith(Outcome::fail("PO_GSTR_SET_FAIL", "Connection refused"));
    const SendOperation op(channels, notifier);

    // report comes from the same table as in the success test, yet the error notice must appear
    // whether it is true or false.
    EXPECT_FALSE(op.send({c.kind, "target"}, Bytes{0x00}, c.report));
    EXPECT_EQ(notifier.notices(),
              (std::vector<RecordedNotice>{{NoticeKind::Error, "PO_GSTR_SET_FAIL", "Connection refused"}}));
}

// Ten rows, each of the five kinds with report true and false; only the true rows for Serial,
// Parallel and Network expect a success notice.
INSTANTIATE_TEST_SUITE_P(EveryKind, NotificationPolicy,
                         ::testing::Values(PolicyCase{ConnectionKind::Serial, true, true},
                                           PolicyCase{ConnectionKind::Serial, false, false},
                                           PolicyCase{ConnectionKind::Parallel, true, true},
                                           PolicyCase{ConnectionKind::Parallel, false, false},
                                           PolicyCase{ConnectionKind::Network, true, true},
                                           PolicyCase{ConnectionKind::Network, false, false},
                                           PolicyCase{ConnectionKind::Usb, true, false},
                                           PolicyCase{ConnectionKind::Usb, false, false},
                                           PolicyCase{ConnectionKind::Spooler, true, false},
                                           PolicyCase{ConnectionKind::Spooler, false, false}));

TEST(SendOperation, KindWithoutChannelSendsNothingAndShowsNothing) {
    struct NoChannels : ChannelProvider {
        // This provider returns nullptr for every record, so send gets no channel to write to.
        std::unique_ptr<Channel> channelFor(const ConnectionRecord&) override { return nullptr; }
    } channels;
    test::RecordingNotifier notifier;
    // With no channel, send returns false; unlike a failed write, it leaves the notice list empty
    // even though report is true.
    EXPECT_FALSE(
        SendOperation(channels, notifier).send({static_cast<ConnectionKind>(7), ""}, Bytes{1}, true));
    EXPECT_TRUE(notifier.notices().empty());
}

TEST(Readiness, RefusesUnconfiguredSerialAndUnsetAddressOnly) {
    // A default ConnectionSettings holds no saved serial settings and no printer address, so
    // Serial and Network are refused with their need-config ids, while Parallel, Usb and Spooler
    // are not refused.
    ConnectionSettings settings;
    EXPECT_EQ(readinessRefusal({ConnectionKind::Serial, "/dev/ttyS2"}, settings),
              MessageId{"PO_GSTR_SET_COM_NEED_CONFIG"});
    EXPECT_EQ(readinessRefusal({ConnectionKind::Network, "Ethernet"}, settings),
              MessageId{"PO_GSTR_SET_ENET_NEED_CONFIG"});
    for (auto kind : {ConnectionKind::Parallel, ConnectionKind::Usb, ConnectionKind::Spooler})
        EXPECT_EQ(readinessRefusal({kind, ""}, settings), std::nullopt);

    // Even a default-constructed LineSettings counts as saved: the refusal depends on presence,
    // not on the values.
    settings.setSavedSerial(LineSettings{});
    settings.setPrinterAddress("192.168.1.100");
    EXPECT_EQ(readinessRefusal({ConnectionKind::Serial, "/dev/ttyS2"}, settings), std::nullopt);
    EXPECT_EQ(readinessRefusal({ConnectionKind::Network, "Ethernet"}, settings), std::nullopt);
}

}  // namespace
}  // namespace kq
