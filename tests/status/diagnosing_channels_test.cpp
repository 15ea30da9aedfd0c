// A failed send that the doctor can explain carries its findings; others not.
#include <gtest/gtest.h>

#include <cerrno>

#include "status/model/diagnosing_channels.h"
#include "support/recording_channel.h"

namespace kq {
namespace {

TEST(DiagnosingChannels, PermissionBusyAndUnreachableGetTheFindingsOfTheirRecord) {
    test::RecordingChannels channels;
    std::vector<ConnectionRecord> diagnosed;
    DiagnosingChannels diagnosing(channels, [&diagnosed](const ConnectionRecord& record) {
        diagnosed.push_back(record);
        return std::vector<Finding>{{"usb:/dev/usb/lp0", Verdict::Problem, "Busy.", "kill 7"}};
    });
    const ConnectionRecord usb{ConnectionKind::Usb, "/dev/usb/lp0"};
    for (const int error : {EACCES, EPERM, EBUSY, ECONNREFUSED, ETIMEDOUT, EHOSTUNREACH, ENETUNREACH}) {
        channels.failWith(Outcome::fail("PO_GSTR_OPEN_USB_FAIL", "reason", error));
        const Outcome outcome = diagnosing.channelFor(usb)->write(Bytes{0x1B});
        EXPECT_EQ(outcome.details, "usb:/dev/usb/lp0: problem: Busy. Fix: kill 7\n") << error;
        EXPECT_EQ(outcome.reason, "reason");
    }
    EXPECT_EQ(diagnosed.size(), 7U);
    EXPECT_EQ(diagnosed.front().target, "/dev/usb/lp0");

    // A missing node, an I/O error and a failure without errno are left alone.
    for (const int error : {ENOENT, EIO, 0}) {
        channels.failWith(Outcome::fail("PO_GSTR_OPEN_USB_FAIL", "reason", error));
        EXPECT_EQ(diagnosing.channelFor(usb)->write(Bytes{0x1B}).details, "") << error;
    }
    EXPECT_EQ(diagnosed.size(), 7U);
}

}  // namespace
}  // namespace kq
