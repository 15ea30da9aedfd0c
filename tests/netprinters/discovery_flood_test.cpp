// 100 000 datagrams (30 000 under ThreadSanitizer) at the search page's port:
// well-formed replies, malformed ones and oversized ones, sent as fast as the
// sender can from the far side of a veth pair in network namespaces of the
// test's own. The real listener, hub and search page take them; the table
// must stop at 1024, the memory must not grow with the flood, and the window
// must keep running its event loop (the longest pause is measured and
// printed, not asserted).
//
// The test runs itself twice more: as the desk (listener and page) inside
// one namespace and as the flood's sender inside the other.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "gui/qt_environment.h"
#include "netprinters/model/discovery_protocol.h"
#include "netprinters/views/search_page.h"
#include "support/netns_pair.h"
#include "support/paths.h"
#include "support/prerequisite.h"
#include "support/recording_notifier.h"

// Freed memory held in AddressSanitizer's quarantine would read as growth.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=4";
}

namespace kq {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr const char* kRole = "KQ_FLOOD_ROLE";
constexpr const char* kDir = "KQ_FLOOD_DIR";
#if defined(__SANITIZE_THREAD__)
// Under ThreadSanitizer every access is checked: a shorter flood still fills
// the table many times over and crosses every hand-over, in a fraction of
// the time.
constexpr int kDatagrams = 30'000;
#else
constexpr int kDatagrams = 100'000;
#endif

long statusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field)) return std::stol(line.substr(std::string_view{field}.size()));
    return -1;
}

// The shop side: one datagram after the other, a third each of replies
// (each with its own MAC), bytes without the keyword, and replies too long
// to be one, some of them as large as UDP allows.
int sendFlood() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(kDiscoveryReplyPort);
    ::inet_pton(AF_INET, test::NetnsPair::kDeskAddress, &to.sin_addr);
    int failed = 0;
    for (int i = 0; i < kDatagrams; ++i) {
        Bytes datagram;
        switch (i % 3) {
            case 0: {
                const MacBytes mac{0x00,
                                   0x1B,
                                   static_cast<std::uint8_t>(i >> 16),
                                   static_cast<std::uint8_t>(i >> 8),
                                   static_cast<std::uint8_t>(i),
                                   0x5F};
                datagram = discoveryReply(mac, {10, 213, 7, 2}, {255, 255, 255, 0}, {10, 213, 7, 254});
                break;
            }
            case 1:
                datagram.assign(static_cast<std::size_t>(1 + i % 64), static_cast<std::uint8_t>(i));
                break;
            default: {
                constexpr std::array<std::size_t, 3> kSizes{521, 1472, 9000};
                const std::size_t size = i % 999 == 2 ? 65'000 : kSizes[static_cast<std::size_t>(i / 3) % 3];
                datagram = discoveryReply({}, {}, {}, {});
                datagram.resize(size, 0x41);
                break;
            }
        }
        if (::sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                     sizeof to) < 0)
            ++failed;
    }
    ::close(fd);
    std::printf("flood: %d datagrams sent, %d refused by the sender's own stack\n", kDatagrams, failed);
    return 0;
}

// The desk side: the program's own hub and search page, with a timer on the
// UI thread that notes the longest gap between its ticks.
void takeTheFlood(const fs::path& dir) {
    DiscoveryHub hub;
    ASSERT_TRUE(hub.startListening());
    BackgroundExchange exchange;
    test::RecordingNotifier notifier;
    SearchPage page({.discovery = hub,
                     .sendSearch = [](const std::string&) { return std::expected<void, std::string>{}; },
                     .localAddresses = {},
                     .exchange = exchange,
                     .notifier = notifier});
    page.show();
    page.search();  // a search "went out": the list takes answers from now on
    auto* list = page.findChild<QTreeWidget*>("printerList");

    int handedOver = 0;
    int mostRows = 0;
    QObject::connect(&hub, &DiscoveryHub::printerFound, &page, [&] {
        ++handedOver;
        mostRows = std::max(mostRows, list->topLevelItemCount());
    });
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    ticker.start(1);
    QTest::qWait(500);  // settle: fonts, the first paint
    const long rssBefore = statusKiB("VmRSS:");
    std::ofstream{dir / "ready"};

    // Until the sender is done and nothing has arrived for a second.
    int seen = -1;
    for (int quiet = 0; quiet < 10;) {
        QTest::qWait(100);
        const bool sent = fs::exists(dir / "sent");
        quiet = sent && seen == handedOver ? quiet + 1 : 0;
        seen = handedOver;
    }
    ticker.stop();
    const long rssAfter = statusKiB("VmRSS:");

    std::printf(
        "flood: %d replies handed to the page, %d rows kept (most %d), longest UI gap %lld ms, "
        "RSS %ld -> %ld KiB, peak %ld KiB\n",
        handedOver, list->topLevelItemCount(), mostRows, static_cast<long long>(longestGap), rssBefore,
        rssAfter, statusKiB("VmHWM:"));
    EXPECT_GT(handedOver, 0) << "no reply came through";
    EXPECT_EQ(list->topLevelItemCount(), static_cast<int>(SearchPage::kTablePlaces));
    EXPECT_LE(mostRows, static_cast<int>(SearchPage::kTablePlaces));
    // The table is full once, and said so once.
    EXPECT_EQ(notifier.notices(),
              (std::vector<test::RecordedNotice>{{NoticeKind::Error, "PO_GSTR_UDP_TABLE_FULL", ""}}));
#if !defined(__SANITIZE_THREAD__)
    // ThreadSanitizer maps its own memory lazily, on a schedule of its own
    // (one run starts at 58 MB, the next at 104 MB, both end near 117 MB):
    // there RSS measures the sanitizer, so growth is checked in the other
    // builds only.
    EXPECT_LT(rssAfter - rssBefore, 32 * 1024) << "memory grew with the flood";
#endif
}

TEST(DiscoveryFlood, ListenerAndPageHoldAHundredThousandDatagrams) {
    if (const char* role = std::getenv(kRole)) {
        if (std::string_view{role} == "desk")
            takeTheFlood(std::getenv(kDir));
        else
            ASSERT_EQ(sendFlood(), 0);
        return;
    }
    KQ_REQUIRE(test::NetnsPair::available(), "root and iproute2 (ip netns) for a network of the test's own");
    test::TempDir dir;
    test::NetnsPair net({2});
    const auto self = fs::read_symlink("/proc/self/exe");
    const std::vector<std::string> filter{"--gtest_filter=DiscoveryFlood.*"};
    const std::string dirEntry = std::string{kDir} + "=" + dir.path().string();

    test::ChildProcess desk(test::NetnsPair::kIp, test::NetnsPair::inside(net.desk(), self, filter),
                            dir / "desk.out", dir / "desk.err", {std::string{kRole} + "=desk", dirEntry});
    ASSERT_TRUE(test::eventually([&] { return fs::exists(dir / "ready"); }, 60s))
        << test::readFile(dir / "desk.out") << test::readFile(dir / "desk.err");

    test::ChildProcess sender(test::NetnsPair::kIp, test::NetnsPair::inside(net.shop(), self, filter),
                              dir / "sender.out", dir / "sender.err",
                              {std::string{kRole} + "=sender", dirEntry});
    EXPECT_EQ(sender.wait(), 0) << test::readFile(dir / "sender.out") << test::readFile(dir / "sender.err");
    std::ofstream{dir / "sent"};
    EXPECT_EQ(desk.wait(), 0) << test::readFile(dir / "desk.out") << test::readFile(dir / "desk.err");

    // The figures, for the record.
    for (const char* file : {"sender.out", "desk.out"}) {
        const std::string out = test::readFile(dir / file);
        for (std::size_t at = out.find("flood: "); at != std::string::npos; at = out.find("flood: ", at + 1))
            std::printf("%s\n", out.substr(at, out.find('\n', at) - at).c_str());
    }
}

}  // namespace
}  // namespace kq
