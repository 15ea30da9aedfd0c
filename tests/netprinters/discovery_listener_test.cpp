/*
 * Tests the UDP discovery listener, the Qt hub that hands found printers to the application
 * thread, the search request sender and the background TCP exchange, all over loopback. QtCore
 * creates one QCoreApplication for the whole run, so hub signals, queued callbacks and
 * QTest::qWaitFor have an event loop and a main thread to compare against. The listener calls its
 * handler on its own thread, so Collected gathers printers under a mutex and returns copies. Each
 * test sends real datagrams or TCP bytes with the support peers and polls with eventually or
 * qWaitFor, because delivery is asynchronous.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "netprinters/io/background_exchange.h"
#include "netprinters/io/discovery_hub.h"
#include "netprinters/io/discovery_listener.h"
#include "netprinters/io/search_broadcast.h"
#include "support/loopback.h"
#include "support/process.h"
#include "support/tcp_sink.h"
#include "udp_peer.h"

namespace kq {
namespace {

using namespace std::chrono_literals;

// Everything here stays on 127.0.0.1: replies and requests are sent to a
// loopback port, never broadcast.
class QtCore : public ::testing::Environment {
public:
    // QCoreApplication keeps references to argc and argv, which is why they are members that live
    // as long as app_.
    void SetUp() override { app_ = std::make_unique<QCoreApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    // A writable array, because argv holds char pointers rather than const ones.
    char name_[5] = "test";
    // argv ends with a null pointer after the single program name.
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
};
::testing::Environment* const kQtCore = ::testing::AddGlobalTestEnvironment(new QtCore);

Bytes reply(std::uint8_t lastMacByte) {
    return discoveryReply({0x00, 0x1B, 0x2C, 0x3D, 0x4E, lastMacByte}, {9, 9, 9, 9}, {255, 255, 255, 0},
                          {10, 0, 0, 1});
}

// Filled from the listener's thread and read from the test thread, so every access takes mutex_.
class Collected {
public:
    void add(const FoundPrinter& printer) {
        const std::scoped_lock lock(mutex_);
        printers_.push_back(printer);
    }
    // Gives the last MAC byte of each printer in the order the handler received them.
    std::vector<std::uint8_t> lastMacBytes() {
        const std::scoped_lock lock(mutex_);
        std::vector<std::uint8_t> out;
        for (const auto& p : printers_) out.push_back(p.mac[5]);
        return out;
    }
    std::vector<FoundPrinter> printers() {
        const std::scoped_lock lock(mutex_);
        return printers_;
    }

private:
    std::mutex mutex_;
    std::vector<FoundPrinter> printers_;
};

// Of the seven datagrams, four are well formed: 0x01, 0x02 twice and 0x03 at exactly the maximum
// length. The duplicate is kept, and the zero byte before the keyword, the oversized one and the
// empty one are dropped.
TEST(DiscoveryListener, HandsOverWellFormedRepliesInOrderAndSkipsTheRest) {
    Collected found;
    DiscoveryListener listener;
    ASSERT_TRUE(listener.start([&found](const FoundPrinter& p) { found.add(p); }, 0));
    ASSERT_NE(listener.port(), 0);
    const test::UdpPeer printer;
    Bytes oversized = reply(0x99);
    // One byte past kMaxDiscoveryReply, padded with spaces, so it must be refused.
    oversized.resize(kMaxDiscoveryReply + 1, 0x20);
    Bytes longest = reply(0x03);
    // Exactly kMaxDiscoveryReply bytes, the longest datagram still accepted.
    longest.resize(kMaxDiscoveryReply, 0x20);
    for (const Bytes& datagram : {reply(0x01), Bytes{'x', 0, 'V', 'N', 'F', 'O', 'U', 'N', 'D'}, oversized,
                                  reply(0x02), reply(0x02), longest, Bytes{}})
        printer.sendTo(listener.port(), datagram);
    // Waits for the four expected printers; the pause that follows gives a wrongly accepted
    // datagram time to show up as a fifth.
    ASSERT_TRUE(test::eventually([&] { return found.lastMacBytes().size() >= 4; }, 5s));
    std::this_thread::sleep_for(100ms);  // nothing further may arrive
    EXPECT_EQ(found.lastMacBytes(), (std::vector<std::uint8_t>{0x01, 0x02, 0x02, 0x03}));
    const FoundPrinter first = found.printers().front();
    EXPECT_EQ(first.ip, (Ipv4Octets{127, 0, 0, 1}));  // the source, not bytes 13 to 16
    EXPECT_EQ(first.mask, (Ipv4Octets{255, 255, 255, 0}));
}

TEST(DiscoveryListener, KeepsACrowdOfRepliesThatArriveWhileItIsBusy) {
    // The handler holds the thread on the first reply while 320 more arrive,
    // more than a socket's default buffer holds; none may be lost.
    constexpr int kCrowd = 320;
    // entered tells the test that the handler is blocked; release lets it go on.
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> count{0};
    DiscoveryListener listener;
    ASSERT_TRUE(listener.start(
        [&](const FoundPrinter&) {
            // Only the first call sees zero and blocks; every later call just counts.
            if (count++ == 0) {
                entered.set_value();
                released.wait();
            }
        },
        0));
    const test::UdpPeer printers;
    printers.sendTo(listener.port(), reply(0));
    // The crowd is sent only once the listener thread is stuck in the handler, so all 320 replies
    // must queue up behind it.
    ASSERT_EQ(entered.get_future().wait_for(5s), std::future_status::ready);
    for (int i = 1; i <= kCrowd; ++i) printers.sendTo(listener.port(), reply(static_cast<std::uint8_t>(i)));
    release.set_value();
    // Expects 321 calls, the first reply plus the whole crowd.
    EXPECT_TRUE(test::eventually([&] { return count.load() == kCrowd + 1; }, 5s)) << count.load();
}

// stop must return within two seconds even though the listener is waiting for a datagram, and the
// same object must accept a second start.
TEST(DiscoveryListener, StopsAtOnceWhileWaitingAndAgainWhenRestarted) {
    DiscoveryListener listener;
    ASSERT_TRUE(listener.start([](const FoundPrinter&) {}, 0));
    ASSERT_TRUE(listener.running());
    const auto before = std::chrono::steady_clock::now();
    listener.stop();
    EXPECT_FALSE(listener.running());
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    ASSERT_TRUE(listener.start([](const FoundPrinter&) {}, 0));
    // The destructor stops it too; a leak checker or a hang would tell.
}

// Port 0 asks for any free port. A second listener may bind the port of the first, but a port held
// by a socket bound without reuse fails with a message naming the port and the system error.
TEST(DiscoveryListener, SharesItsPortWithAnotherListenerButReportsABusyPort) {
    DiscoveryListener first;
    ASSERT_TRUE(first.start([](const FoundPrinter&) {}, 0));
    DiscoveryListener second;
    EXPECT_TRUE(second.start([](const FoundPrinter&) {}, first.port()));

    const test::UdpPeer occupant;  // bound without address reuse
    DiscoveryListener third;
    const auto refused = third.start([](const FoundPrinter&) {}, occupant.port());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(),
              "bind UDP port " + std::to_string(occupant.port()) + ": Address already in use");
}

// qWaitFor runs the event loop, so printerFound arrives on the application thread in send order, 1
// to 5.
TEST(DiscoveryHub, DeliversOnItsOwnThreadInArrivalOrder) {
    DiscoveryHub hub;
    ASSERT_TRUE(hub.startListening(0));
    std::vector<std::uint8_t> seen;
    QObject::connect(&hub, &DiscoveryHub::printerFound, [&seen](const FoundPrinter& p) {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        seen.push_back(p.mac[5]);
    });
    const test::UdpPeer printer;
    for (std::uint8_t i = 1; i <= 5; ++i) printer.sendTo(hub.port(), reply(i));
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() >= 5; }, 5000));
    EXPECT_EQ(seen, (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
}

// A reply delivered before anything is connected is lost. Of kMaxPending + 100 deliveries made
// from another thread before the loop runs, only kMaxPending reach the slot, and once they are
// processed the queue takes more again.
TEST(DiscoveryHub, DropsRepliesNobodyListensForAndThoseBeyondItsQueue) {
    DiscoveryHub hub;
    const FoundPrinter printer{};
    int delivered = 0;
    hub.deliver(printer);
    QCoreApplication::processEvents();  // announced while nobody listens: gone
    QObject::connect(&hub, &DiscoveryHub::printerFound, [&delivered](const FoundPrinter&) { ++delivered; });
    // The flood is joined before processEvents so every delivery is already queued when they are
    // handed out.
    std::jthread flood([&hub, &printer] {
        for (int i = 0; i < DiscoveryHub::kMaxPending + 100; ++i) hub.deliver(printer);
    });
    flood.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, DiscoveryHub::kMaxPending);
    hub.deliver(printer);  // the queue has room again
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, DiscoveryHub::kMaxPending + 1);
}

// A failed bind leaves the hub not listening, and listenFailure keeps the system's reason as text.
TEST(DiscoveryHub, KeepsTheReasonWhenItCannotListen) {
    const test::UdpPeer occupant;
    DiscoveryHub hub;
    EXPECT_FALSE(hub.startListening(occupant.port()));
    EXPECT_FALSE(hub.listening());
    ASSERT_TRUE(hub.listenFailure());
    EXPECT_NE(hub.listenFailure()->find("Address already in use"), std::string::npos);
}

// The request leaves from the given local address and the fixed source port, and its bytes equal
// searchRequest().
TEST(SearchBroadcast, SendsTheNineBytesFromTheLocalAddressAndPort) {
    const test::UdpPeer printer;
    const std::uint16_t source = test::freeLoopbackPort();
    ASSERT_TRUE(sendSearchBroadcast("127.0.0.1", {"127.0.0.1", printer.port(), source}));
    const auto request = printer.receive();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->bytes, searchRequest());
    EXPECT_EQ(request->fromPort, source);
}

// Each failure comes back as text: an empty local address, a malformed one, an address no
// interface holds, and a source port already taken. Source port 0 appears in the error as ":0".
TEST(SearchBroadcast, FailuresSayWhy) {
    const SearchBroadcastOptions nowhere{"127.0.0.1", test::freeLoopbackPort(), 0};
    EXPECT_EQ(sendSearchBroadcast("", nowhere).error(), "no local IPv4 address to send the search from");
    EXPECT_EQ(sendSearchBroadcast("10.0.0", nowhere).error(), "not an IPv4 address: 10.0.0");
    // TEST-NET-1 is never a local address.
    EXPECT_EQ(sendSearchBroadcast("192.0.2.1", nowhere).error(),
              "bind 192.0.2.1:0: Cannot assign requested address");
    const test::UdpPeer occupant;
    EXPECT_EQ(
        sendSearchBroadcast("127.0.0.1", {"127.0.0.1", test::freeLoopbackPort(), occupant.port()}).error(),
        "bind 127.0.0.1:" + std::to_string(occupant.port()) + ": Address already in use");
}

// The exchange sends the bytes on another thread and calls back on the context's thread. A second
// start while one is running returns false, and busyChanged reports true and then false once.
TEST(BackgroundExchange, SendsOffTheCallersThreadAndAnswersOnIt) {
    test::TcpSink printer;
    TcpExchangeOptions options;
    options.port = static_cast<std::uint16_t>(printer.port());
    options.diagnostics = nullptr;
    BackgroundExchange exchange(options);
    std::vector<bool> busy;
    QObject::connect(&exchange, &BackgroundExchange::busyChanged, [&busy](bool b) { busy.push_back(b); });
    QObject context;
    std::optional<std::expected<void, std::string>> outcome;
    ASSERT_TRUE(exchange.start("127.0.0.1", {0x1C, 0x52}, &context, [&](const auto& o) { outcome = o; }));
    // Refused because the first exchange is still running, so the null callback is never used.
    EXPECT_FALSE(exchange.start("127.0.0.1", {0x12, 0x54}, &context, nullptr)) << "one at a time";
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 10000));
    EXPECT_TRUE(*outcome);
    // Waits until the sink has received both bytes and compares them.
    EXPECT_EQ(printer.waitFor(2, 5s), (Bytes{0x1C, 0x52}));
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));

    // A free port with nobody listening, so the connection is refused.
    options.port = test::freeLoopbackPort();
    BackgroundExchange refused(options);
    outcome.reset();
    ASSERT_TRUE(refused.start("127.0.0.1", {0x12, 0x54}, &context, [&](const auto& o) { outcome = o; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 10000));
    ASSERT_FALSE(*outcome);
    EXPECT_EQ(outcome->error(), "Connection refused");
}

// Destroying the context before the exchange ends means the callback must not run; waiting for
// busy to clear shows the exchange has finished.
TEST(BackgroundExchange, AnswersNobodyWhoseContextIsGone) {
    test::TcpSink printer;
    TcpExchangeOptions options;
    options.port = static_cast<std::uint16_t>(printer.port());
    options.diagnostics = nullptr;
    BackgroundExchange exchange(options);
    bool called = false;
    auto context = std::make_unique<QObject>();
    ASSERT_TRUE(
        exchange.start("127.0.0.1", {0x1C, 0x52}, context.get(), [&](const auto&) { called = true; }));
    context.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !exchange.busy(); }, 10000));
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace kq
