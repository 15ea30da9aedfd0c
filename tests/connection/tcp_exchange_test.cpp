/*
 * Drives tcpExchange, and the network channel built on it, against printers played by peers on
 * loopback. Peer accepts one connection and runs a scripted behaviour on its own thread. A test
 * can thus make a printer that reads everything, stays silent, answers, never stops talking,
 * resets the connection or is never accepted. tcpExchange connects, sends the segments in order,
 * ends its sending side and then drains any answer. The drain ends when the printer closes, the
 * receive time-out passes or the drain limit runs out, and each step is logged as a diagnostics
 * line that the tests compare exactly. The last tests cover address parsing, host lookup, streamed
 * payloads, the phase listener and channel selection.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "connection/io/network_channel.h"
#include "connection/io/system_channels.h"
#include "connection/io/tcp_exchange.h"
#include "support/failing_payload.h"
#include "support/loopback.h"
#include "support/prerequisite.h"
#include "support/silent_resolver.h"

namespace kq {
namespace {

using namespace std::chrono_literals;
using test::LoopbackListener;

// Reads until the other side closes its sending side (or an error).
Bytes readToEnd(int fd, std::chrono::microseconds pausePerChunk = 0us) {
    Bytes all;
    std::uint8_t chunk[4096];
    // recv returning 0 on an orderly close or -1 on an error ends the loop, so after a reset it
    // returns what was read so far. The optional pause per chunk makes a slow reader, so the
    // sender's buffers fill.
    for (;;) {
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return all;
        all.insert(all.end(), chunk, chunk + n);
        if (pausePerChunk > 0us) std::this_thread::sleep_for(pausePerChunk);
    }
}

// A printer on loopback: accepts one connection and hands it to `behaviour`
// on its own thread. The connection is closed when the behaviour returns.
class Peer {
public:
    // The behaviour runs on the thread only after accept succeeds; a negative fd skips it.
    explicit Peer(std::function<void(int fd, Peer&)> behaviour) {
        thread_ = std::thread([this, behaviour] {
            const int fd = listener_.accept();
            if (fd < 0) return;
            behaviour(fd, *this);
            ::close(fd);
        });
    }
    // release comes first so behaviours looping on released() return. stopAccepting comes before
    // join for a peer nobody connected to, as in the address-parsing test.
    ~Peer() {
        release();
        listener_.stopAccepting();
        thread_.join();
    }
    std::uint16_t port() const { return listener_.port(); }
    // Lets a behaviour that waits for the test to finish go.
    void release() { released_ = true; }
    bool released() const { return released_; }
    Bytes received;  // what the behaviour chose to keep; read after join

    // Joins the behaviour thread so received is complete and no longer being written, then parks
    // an empty thread so the destructor's join still has a joinable thread.
    Bytes takeReceived() {
        thread_.join();
        thread_ = std::thread([] {});
        return received;
    }

private:
    LoopbackListener listener_;
    // Atomic because the test thread sets it while the behaviour thread polls it.
    std::atomic<bool> released_{false};
    std::thread thread_;
};

// An exchange's result together with every diagnostics line it produced, in order.
struct Run {
    std::expected<void, std::error_code> result;
    std::vector<std::string> diagnostics;
};

// Short time-outs keep failing cases quick. The diagnostics callback appends to the caller's
// vector by reference, so that vector must outlive every use of the options.
TcpExchangeOptions fastOptions(std::uint16_t port, std::vector<std::string>& lines) {
    TcpExchangeOptions options;
    options.port = port;
    options.connectTimeout = 2s;
    options.receiveTimeout = 100ms;
    options.drainLimit = 300ms;
    options.diagnostics = [&lines](std::string_view line) { lines.emplace_back(line); };
    return options;
}

Run exchange(std::uint16_t port, const std::vector<SendSegment>& segments,
             std::function<void(TcpExchangeOptions&)> adjust = {}) {
    Run run;
    auto options = fastOptions(port, run.diagnostics);
    if (adjust) adjust(options);
    run.result = tcpExchange("127.0.0.1", segments, options);
    return run;
}

TEST(TcpExchange, SendsSegmentsInOrderAndEndsWhenThePrinterCloses) {
    Peer peer([](int fd, Peer& self) { self.received = readToEnd(fd); });
    const Bytes first{0x1F, 0x73, 0x02};
    std::vector<SendSegment> segments{SendSegment{ByteView{first}}, SendSegment{Bytes{0x12, 0x54}}};

    const auto run = exchange(peer.port(), segments);

    ASSERT_TRUE(run.result) << run.result.error().message();
    EXPECT_EQ(peer.takeReceived(), (Bytes{0x1F, 0x73, 0x02, 0x12, 0x54}));
    // A printer that reads everything and closes leaves the close notice as the only diagnostics
    // line.
    EXPECT_EQ(run.diagnostics, std::vector<std::string>{"Connection closed\n"});
}

TEST(TcpExchange, ASilentPrinterEndsTheDrainAtTheReceiveTimeoutAndStillSucceeds) {
    Peer peer([](int fd, Peer& self) {
        self.received = readToEnd(fd);
        while (!self.released()) std::this_thread::sleep_for(5ms);
    });
    // The peer keeps the connection open without sending. With a 10 s drain limit, the 100 ms
    // receive time-out ends the drain, logged as an EAGAIN recv failure, and the exchange still
    // succeeds.
    const auto run =
        exchange(peer.port(), {SendSegment{Bytes{0x12, 0x54}}}, [](auto& o) { o.drainLimit = 10s; });
    // Released only after exchange returns, so the peer holds the connection for the whole drain.
    peer.release();

    ASSERT_TRUE(run.result);
    EXPECT_EQ(run.diagnostics,
              std::vector<std::string>{"recv failed with error: " + std::to_string(EAGAIN) + "\n"});
}

TEST(TcpExchange, AnAnswerIsDrainedInChunksOfAtMost128Bytes) {
    Peer peer([](int fd, Peer&) {
        readToEnd(fd);
        const Bytes answer(300, 0x41);
        ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
    });
    // A 5 s receive time-out lets the whole answer arrive before the peer closes.
    const auto run =
        exchange(peer.port(), {SendSegment{Bytes{0x12, 0x54}}}, [](auto& o) { o.receiveTimeout = 5s; });

    ASSERT_TRUE(run.result);
    // Each chunk logs one "Bytes received" line and the close adds one more; 300 bytes at most 128
    // per chunk need at least three chunks, so at least four lines.
    ASSERT_GE(run.diagnostics.size(), 4U);  // 300 bytes need three chunks at least
    EXPECT_EQ(run.diagnostics.back(), "Connection closed\n");
    int total = 0;
    // Every line but the last must parse as a positive count of at most 128, and together the
    // counts must make exactly the 300 bytes sent.
    for (std::size_t i = 0; i + 1 < run.diagnostics.size(); ++i) {
        int count = 0;
        ASSERT_EQ(std::sscanf(run.diagnostics[i].c_str(), "Bytes received: %d\n", &count), 1)
            << run.diagnostics[i];
        EXPECT_GT(count, 0);
        EXPECT_LE(count, 128);
        total += count;
    }
    EXPECT_EQ(total, 300);
}

TEST(TcpExchange, APrinterThatNeverStopsTalkingIsCutOffByTheDrainLimit) {
    Peer peer([](int fd, Peer& self) {
        readToEnd(fd);
        // As fast as it can: there is always more to read.
        const Bytes noise(65536, 0x55);
        // Keeps sending until released or until a send fails once the exchange has closed its end.
        while (!self.released() && ::send(fd, noise.data(), noise.size(), MSG_NOSIGNAL) > 0) {
        }
    });
    // The receive time-out is far above the drain limit, so only the 200 ms limit can end the
    // drain, and that is logged as ETIMEDOUT.
    const auto run = exchange(peer.port(), {SendSegment{Bytes{0x12, 0x54}}}, [](auto& o) {
        o.receiveTimeout = 5s;
        o.drainLimit = 200ms;
    });
    peer.release();

    ASSERT_TRUE(run.result);
    ASSERT_GE(run.diagnostics.size(), 2U);
    EXPECT_EQ(run.diagnostics.front().rfind("Bytes received: ", 0), 0U);
    EXPECT_EQ(run.diagnostics.back(), "recv failed with error: " + std::to_string(ETIMEDOUT) + "\n");
}

TEST(TcpExchange, NoPrinterAtThePortFailsWithConnectionRefused) {
    // No one listens on the free port, so the connect is refused before any diagnostics line is
    // logged.
    const auto run = exchange(test::freeLoopbackPort(), {SendSegment{Bytes{0x12, 0x54}}});
    ASSERT_FALSE(run.result);
    EXPECT_EQ(run.result.error(), std::errc::connection_refused);
    EXPECT_TRUE(run.diagnostics.empty());
}

TEST(TcpExchange, AConnectionThatIsNeverAcceptedFailsAtTheConnectTimeout) {
    // With a full accept queue the kernel drops further connection requests,
    // which looks like a host that does not answer.
    LoopbackListener listener(0);
    std::vector<int> queued;
    // Four connects are queued ahead of the exchange, so its own request finds no room; the 50 ms
    // pause lets the kernel settle them.
    for (int i = 0; i < 4; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        auto address = LoopbackListener::loopback(listener.port());
        ::connect(fd, LoopbackListener::asSockaddr(&address), sizeof address);
        queued.push_back(fd);
    }
    std::this_thread::sleep_for(50ms);

    const auto run = exchange(listener.port(), {SendSegment{Bytes{0x12, 0x54}}},
                              [](auto& o) { o.connectTimeout = 200ms; });
    // The queued sockets stay open until the exchange has returned, so the queue stays full
    // throughout.
    for (int fd : queued) ::close(fd);

    ASSERT_FALSE(run.result);
    EXPECT_EQ(run.result.error(), std::errc::timed_out);
}

TEST(TcpExchange, ALargeSegmentReachesASlowReaderWhole) {
    // A 200 µs pause per 4 KiB chunk makes the sender find a full buffer many times over.
    Peer peer([](int fd, Peer& self) { self.received = readToEnd(fd, 200us); });
    Bytes big(6 * 1024 * 1024);
    // A repeating 0..255 pattern makes any reordering or loss visible, and a changed last byte
    // shows the tail arrived.
    std::iota(big.begin(), big.end(), std::uint8_t{0});
    big.back() = 0xEE;

    const auto run = exchange(peer.port(), {SendSegment{ByteView{big}}});

    ASSERT_TRUE(run.result) << run.result.error().message();
    const Bytes received = peer.takeReceived();
    ASSERT_EQ(received.size(), big.size());
    // Compared with == because EXPECT_EQ would print both six-megabyte buffers on a mismatch.
    EXPECT_TRUE(received == big);
}

TEST(TcpExchange, AResetDuringTheSecondSegmentStopsTheExchange) {
    Peer peer([](int fd, Peer&) {
        std::uint8_t first[3];
        ::recv(fd, first, sizeof first, MSG_WAITALL);
        // Linger on with a zero time makes close send a reset instead of an orderly close.
        const linger abort{1, 0};  // close with a reset
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    });
    const Bytes large(16 * 1024 * 1024, 0x42);
    // The reset comes while the 16 MiB middle segment is still going, so the last segment must
    // never be sent.
    const std::vector<SendSegment> segments{SendSegment{Bytes{1, 2, 3}}, SendSegment{ByteView{large}},
                                            SendSegment{Bytes{0x12, 0x54}}};

    const auto run = exchange(peer.port(), segments);

    ASSERT_FALSE(run.result);
    // Depending on timing, the kernel reports either the reset itself or a broken pipe.
    EXPECT_TRUE(run.result.error() == std::errc::connection_reset ||
                run.result.error() == std::errc::broken_pipe)
        << run.result.error().message();
    EXPECT_TRUE(run.diagnostics.empty());  // no shutdown and no drain after a failed send
}

// A reset means the printer dropped bytes it had not read, so they were not
// all delivered: whether it read part of them or none, the exchange fails.
TEST(TcpExchange, APrinterThatResetsTheConnectionFailsTheExchange) {
    const std::vector<std::pair<const char*, std::function<void(int)>>> printers{
        {"reads 3 of 17 bytes",
         [](int fd) {
             std::uint8_t first[3];
             ::recv(fd, first, sizeof first, MSG_WAITALL);
         }},
        {"reads nothing",
         [](int fd) {
             // Waits for bytes to arrive but reads none, then returns so the Peer closes with all
             // 17 unread.
             pollfd arrived{fd, POLLIN, 0};
             ::poll(&arrived, 1, 5000);
         }},
    };
    // 17 bytes, so the first printer leaves 14 of them unread.
    const Bytes base(17, 0x1F);
    for (const auto& [name, behaviour] : printers) {
        // Closing with unread bytes makes the kernel send a reset.
        Peer peer([&behaviour](int fd, Peer&) { behaviour(fd); });
        const auto run =
            exchange(peer.port(), {SendSegment{ByteView{base}}}, [](auto& o) { o.receiveTimeout = 5s; });
        ASSERT_FALSE(run.result) << name;
        EXPECT_EQ(run.result.error(), std::errc::connection_reset)
            << name << ": " << run.result.error().message();
    }

    // The network channel reports it as "Set fail" with the system's words.
    ConnectionSettings settings;
    settings.setPrinterAddress("127.0.0.1");
    // Reads one byte and closes with 16 unread, so a reset follows.
    Peer peer([](int fd, Peer&) {
        std::uint8_t first[1];
        ::recv(fd, first, sizeof first, 0);
    });
    std::vector<std::string> lines;
    auto options = fastOptions(peer.port(), lines);
    options.receiveTimeout = 5s;
    const Outcome outcome = makeNetworkChannel(settings, options)->write(base);
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.failure, MessageId{"PO_GSTR_SET_FAIL"});
    EXPECT_EQ(outcome.reason, std::make_error_code(std::errc::connection_reset).message());
}

TEST(TcpExchange, TextAfterABlankIsNoPartOfTheAddress) {
    std::atomic<bool> connected{false};
    Peer peer([&connected](int, Peer&) { connected = true; });
    // A blank, a tab or a newline after the address must fail in the resolver without any
    // connection being made.
    for (const char* host : {"127.0.0.1 junk", "127.0.0.1\tjunk", "127.0.0.1\n"}) {
        std::vector<std::string> lines;
        const auto result = tcpExchange(host, {}, fastOptions(peer.port(), lines));
        ASSERT_FALSE(result) << host;
        EXPECT_EQ(result.error().category(), resolverCategory()) << host;
    }
    // The peer's behaviour would set this on any connection, so false shows none was made.
    EXPECT_FALSE(connected);
}

// The resolver's own retries take minutes; the connect time-out bounds the
// lookup as well.
TEST(TcpExchange, AHostNameLookupEndsAtTheConnectTimeout) {
    KQ_REQUIRE(::geteuid() == 0, "root (a private mount namespace for /etc/resolv.conf)");
    test::SilentResolver resolver;
    ASSERT_TRUE(resolver.ok());
    // The exchange runs inside resolver.run, which gives up after 20 s; exit status 0 means the
    // exchange failed with timed_out, and 1 means any other result.
    const auto status = resolver.run(
        [] {
            std::vector<std::string> lines;
            auto options = fastOptions(9, lines);
            options.connectTimeout = 300ms;
            // The 300 ms connect time-out must bound the name lookup too.
            const auto result = tcpExchange("kq-printer.example", {}, options);
            return !result && result.error() == std::errc::timed_out ? 0 : 1;
        },
        20s);
    ASSERT_TRUE(status.has_value()) << "the lookup was still waiting after 20 s";
    EXPECT_EQ(*status, 0) << "exit status " << *status << " (" << test::SilentResolver::kSetupFailed
                          << ": no private resolv.conf)";
}

TEST(TcpExchange, AnUnknownHostNameFailsWithTheResolverReason) {
    std::vector<std::string> lines;
    // A name under .invalid cannot resolve, so the error carries the resolver's category and a
    // non-empty text.
    const auto result = tcpExchange("no-such-host.invalid", {}, fastOptions(9, lines));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().category(), resolverCategory());
    EXPECT_FALSE(result.error().message().empty());
}

TEST(NetworkChannel, SendsToTheConfiguredAddressAndReportsFailureAsSetFail) {
    ConnectionSettings settings;
    settings.setPrinterAddress("127.0.0.1");
    std::vector<std::string> lines;

    Peer peer([](int fd, Peer& self) { self.received = readToEnd(fd); });
    auto channel = makeNetworkChannel(settings, fastOptions(peer.port(), lines));
    EXPECT_TRUE(channel->write(Bytes{0x12, 0x54}).ok());
    EXPECT_EQ(peer.takeReceived(), (Bytes{0x12, 0x54}));

    // A refused connection becomes PO_GSTR_SET_FAIL, with the errc text as the reason.
    auto refused = makeNetworkChannel(settings, fastOptions(test::freeLoopbackPort(), lines));
    const Outcome outcome = refused->write(Bytes{0x12, 0x54});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.failure, MessageId{"PO_GSTR_SET_FAIL"});
    EXPECT_EQ(outcome.reason, std::make_error_code(std::errc::connection_refused).message());
}

TEST(NetworkChannel, StreamsAPayloadAndStopsWhenItsSourceFails) {
    ConnectionSettings settings;
    settings.setPrinterAddress("127.0.0.1");
    std::vector<std::string> lines;

    Peer peer([](int fd, Peer& self) { self.received = readToEnd(fd); });
    // 3 * kPieceSize + 1 bytes, so the payload spans several pieces and ends with a one-byte
    // piece.
    const Bytes big(3 * kPieceSize + 1, 0x42);
    MemoryPayload payload{big};
    EXPECT_TRUE(makeNetworkChannel(settings, fastOptions(peer.port(), lines))->write(payload).ok());
    EXPECT_EQ(peer.takeReceived(), big);

    Peer cutOff([](int fd, Peer& self) { self.received = readToEnd(fd); });
    // The channel must report PO_GSTR_INVALID_FIRMWARE, and the peer gets only the three bytes
    // delivered before the source failed.
    test::FailingPayload failing(Bytes{1, 2, 3}, 100);
    const Outcome outcome = makeNetworkChannel(settings, fastOptions(cutOff.port(), lines))->write(failing);
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.failure, MessageId{"PO_GSTR_INVALID_FIRMWARE"});
    EXPECT_EQ(cutOff.takeReceived(), (Bytes{1, 2, 3}));
}

// The wait after the bytes are out is the printer's: the channel says so
// while the printer still holds the connection, and only after every byte
// has arrived.
TEST(NetworkChannel, TellsWhenItWaitsForThePrinterToClose) {
    ConnectionSettings settings;
    settings.setPrinterAddress("127.0.0.1");
    std::vector<std::string> lines;
    std::atomic<int> heard{0};
    Peer peer([&heard](int fd, Peer& self) {
        self.received = readToEnd(fd);
        // Holds the connection open until the channel has told its phase.
        while (heard == 0 && !self.released()) std::this_thread::sleep_for(1ms);
    });
    auto channel = makeNetworkChannel(settings, fastOptions(peer.port(), lines));
    // The listener is set before write; it accepts only WaitingForClose and counts each call.
    channel->setPhaseListener([&](SendPhase phase) {
        EXPECT_EQ(phase, SendPhase::WaitingForClose);
        ++heard;
    });

    EXPECT_TRUE(channel->write(Bytes{0x1B, 0x40}).ok());
    // Exactly one phase call for the one successful write.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(peer.takeReceived(), (Bytes{0x1B, 0x40}));

    // A refused connection never reaches the wait.
    auto refused = makeNetworkChannel(settings, fastOptions(test::freeLoopbackPort(), lines));
    refused->setPhaseListener([&](SendPhase) { ++heard; });
    EXPECT_FALSE(refused->write(Bytes{0x12}).ok());
    // Still one: the refused send never called its listener.
    EXPECT_EQ(heard, 1);

    // Nor does a streamed payload whose source fails half-way: the printer
    // never gets the orderly close it would wait on.
    Peer cutOff([](int fd, Peer& self) { self.received = readToEnd(fd); });
    auto streaming = makeNetworkChannel(settings, fastOptions(cutOff.port(), lines));
    streaming->setPhaseListener([&](SendPhase) { ++heard; });
    test::FailingPayload failing(Bytes{1, 2, 3}, 100);
    EXPECT_FALSE(streaming->write(failing).ok());
    // Still one: the failed stream never reached the wait.
    EXPECT_EQ(heard, 1);
}

TEST(SystemChannels, NetworkKindGetsTheNetworkChannelAndUnknownKindsNone) {
    ConnectionSettings settings;
    SystemChannels channels(settings);
    // The Network kind gets a NetworkChannel even with no address saved, while an out-of-range
    // kind gets null.
    EXPECT_NE(dynamic_cast<NetworkChannel*>(channels.channelFor({ConnectionKind::Network, "Ethernet"}).get()),
              nullptr);
    EXPECT_EQ(channels.channelFor({static_cast<ConnectionKind>(42), ""}), nullptr);
}

}  // namespace
}  // namespace kq
