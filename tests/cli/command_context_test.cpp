/*
 * Drives CommandContext::exchangeWith against a loopback listener and against a closed port. Each
 * outcome is checked by its exit code and by the notices it raises.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "cli/command_context.h"
#include "support/loopback.h"
#include "support/recording_notifier.h"

namespace kq::cli {
namespace {

TEST(ExchangeWith, SendsToThePrinterAndReportsFailureAsSendDataFail) {
    test::RecordingNotifier notifier;
    CommandContext context(notifier);

    test::LoopbackListener printer;
    Bytes received;
    // The peer reads until the sender closes, so joining it before the check means every byte has
    // arrived.
    std::thread peer([&] {
        const int fd = printer.accept();
        std::uint8_t buffer[16];
        for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
            received.insert(received.end(), buffer, buffer + n);
        ::close(fd);
    });
    EXPECT_EQ(context.exchangeWith("127.0.0.1:" + std::to_string(printer.port()), Bytes{0x1C, 0x52}),
              kExitDone);
    peer.join();
    EXPECT_EQ(received, (Bytes{0x1C, 0x52}));
    EXPECT_TRUE(notifier.notices().empty());

    // A free port has no listener, so the connection is refused and one error notice carries the
    // system's reason.
    EXPECT_EQ(
        context.exchangeWith("127.0.0.1:" + std::to_string(test::freeLoopbackPort()), Bytes{0x12, 0x54}),
        kExitChannelFailed);
    EXPECT_EQ(notifier.notices(),
              (std::vector<test::RecordedNotice>{
                  {NoticeKind::Error, "PO_GSTR_SEND_TCP_DATA_ERROR", "Connection refused"}}));

    // 70000 is above 65535, the largest TCP port.
    EXPECT_EQ(context.exchangeWith("127.0.0.1:70000", Bytes{0x12, 0x54}), kExitUsage);
    EXPECT_EQ(context.exchangeWith("127.0.0.1", std::unexpected(MessageId{"PO_GSTR_INVALID_IP"})),
              kExitRefused);
}

}  // namespace
}  // namespace kq::cli
