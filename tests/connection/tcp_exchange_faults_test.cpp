// A printer that accepts the connection and then never reads: once the
// window and the buffers are full, the send makes no progress and must give
// up at its stall limit with a failure, not wait for ever or call it a
// success.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "connection/io/network_channel.h"
#include "connection/io/tcp_exchange.h"
#include "connection/model/connection_settings.h"
#include "support/deaf_printer.h"

namespace kq {
namespace {

using namespace std::chrono_literals;

using test::DeafPrinter;

TcpExchangeOptions stallingAfter(std::chrono::milliseconds limit, std::uint16_t port) {
    TcpExchangeOptions options;
    options.port = port;
    options.sendStallTimeout = limit;
    options.diagnostics = [](std::string_view) {};
    return options;
}

// More than loopback's buffers on both sides can hold.
const Bytes kLargeJob(64 * 1024 * 1024, 0x55);

TEST(TcpExchangeFaults, APrinterThatNeverReadsFailsAtTheSendStallLimit) {
    DeafPrinter printer;
    const std::vector<SendSegment> segments{SendSegment{ByteView{kLargeJob}}};
    const auto result = tcpExchange("127.0.0.1", segments, stallingAfter(300ms, printer.port()));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), std::errc::timed_out);
}

TEST(TcpExchangeFaults, TheNetworkChannelReportsTheStalledSendAsSetFail) {
    DeafPrinter printer;
    ConnectionSettings settings;
    settings.setPrinterAddress("127.0.0.1");
    const Outcome outcome =
        makeNetworkChannel(settings, stallingAfter(300ms, printer.port()))->write(kLargeJob);
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.failure, MessageId{"PO_GSTR_SET_FAIL"});
    EXPECT_EQ(outcome.reason, std::make_error_code(std::errc::timed_out).message());
}

}  // namespace
}  // namespace kq
