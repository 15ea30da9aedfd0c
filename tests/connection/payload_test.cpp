// Payloads: bytes handed to a channel piece by piece, the progress seen on
// the way, and a source that fails in the middle of a send.

#include <gtest/gtest.h>

#include <fstream>

#include "connection/io/parallel_channel.h"
#include "connection/model/send_operation.h"
#include "support/failing_payload.h"
#include "support/recording_channel.h"
#include "support/recording_notifier.h"
#include "support/temp_dir.h"

namespace kq {
namespace {

// A payload of 2*kPieceSize+3 bytes must come out as pieces of kPieceSize, kPieceSize and 3, in
// order, with an empty piece after the last to mark the end.
TEST(MemoryPayload, GivesTheBytesInBoundedPiecesThenAnEmptyOne) {
    Bytes bytes(2 * kPieceSize + 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
    MemoryPayload payload{bytes};
    EXPECT_EQ(payload.size(), bytes.size());
    Bytes joined;
    std::vector<std::size_t> sizes;
    // The loop also stops on an empty optional, so a failed next() cannot keep it spinning.
    for (auto piece = payload.next(); piece && !piece->empty(); piece = payload.next()) {
        sizes.push_back(piece->size());
        joined.insert(joined.end(), piece->begin(), piece->end());
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{kPieceSize, kPieceSize, 3}));
    EXPECT_EQ(joined, bytes);

    // An empty source gives the end marker on its very first call.
    MemoryPayload empty{ByteView{}};
    EXPECT_TRUE(empty.next()->empty());
}

TEST(WatchedPayload, ReportsWhatWasWrittenEachTimeTheChannelAsksForMore) {
    const Bytes bytes(kPieceSize + 10, 0x55);
    MemoryPayload inner{bytes};
    std::vector<std::uint64_t> reports;
    WatchedPayload watched(inner, [&](std::uint64_t written) { reports.push_back(written); });
    test::RecordingChannels channels;
    const ConnectionRecord record{ConnectionKind::Usb, "/dev/usb/lp0"};
    ASSERT_TRUE(channels.channelFor(record)->write(watched).ok());
    // One report per request for more: 0 before the first piece, kPieceSize before the second, and
    // the full kPieceSize+10 when the channel asks again and gets the end.
    EXPECT_EQ(reports, (std::vector<std::uint64_t>{0, kPieceSize, kPieceSize + 10}));
}

TEST(FailingPayload, EndsTheSendWithTheSourcesFailureNotTheChannels) {
    const test::TempDir dir;
    const auto device = dir / "lp0";
    std::ofstream{device};  // a device node that takes anything
    test::FailingPayload payload(Bytes{1, 2, 3}, 100);
    const Outcome outcome = ParallelChannel(device.string()).write(payload);
    ASSERT_FALSE(outcome.ok());
    // The failure carries the source's own message and reason, not the parallel channel's write
    // failure.
    EXPECT_EQ(*outcome.failure, MessageId{"PO_GSTR_INVALID_FIRMWARE"});
    EXPECT_EQ(outcome.reason, "read failed");

    // The send operation shows that failure, and no success.
    test::RecordingChannels channels;
    test::RecordingNotifier notifier;
    test::FailingPayload again(Bytes{1, 2, 3}, 100);
    EXPECT_FALSE(SendOperation(channels, notifier).send({ConnectionKind::Network, "Ethernet"}, again, true));
    // Only the error notice is recorded, so a failing source never also produces a success notice.
    EXPECT_EQ(
        notifier.notices(),
        (std::vector<test::RecordedNotice>{{NoticeKind::Error, "PO_GSTR_INVALID_FIRMWARE", "read failed"}}));
}

}  // namespace
}  // namespace kq
