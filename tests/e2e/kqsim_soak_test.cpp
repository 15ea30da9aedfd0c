// 10 000 settings sends from one process to kqsim, the way the desktop
// program sends: the background sender, the network channel, success shown
// through the notifier. Each must arrive, and the sending process must end
// with the descriptors and threads it started with and no growth of memory
// beyond noise: a send that leaks a socket, a thread or a buffer shows here
// long before a shop's day is over.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "connection/io/system_channels.h"
#include "e2e/kqsim_fixture.h"
#include "gui/qt_environment.h"
#include "settings/views/background_sender.h"

// Freed memory is held back by AddressSanitizer's quarantine (256 MB by
// default), which would look like growth here; keep it small in this test.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=4";
}

namespace kq::test {
namespace {

constexpr int kWarmUp = 200;
constexpr int kSends = 10'000;

struct ProcessUse {
    int descriptors = 0;
    int threads = 0;
    long rssKiB = 0;
};

ProcessUse processUse() {
    ProcessUse use;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++use.descriptors;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("Threads:")) use.threads = std::stoi(line.substr(8));
        if (line.starts_with("VmRSS:")) use.rssKiB = std::stol(line.substr(6));
    }
    return use;
}

// Counts instead of keeping every notice, so the test itself does not grow.
class CountingNotifier : public Notifier {
public:
    void show(const Notice& notice) override {
        if (notice.kind == NoticeKind::Success)
            ++successes;
        else
            ++others;
    }
    std::atomic<int> successes{0};
    std::atomic<int> others{0};
};

using KqsimSoak = KqsimFixture;

TEST_F(KqsimSoak, TenThousandSendsArriveAndLeaveNoDescriptorThreadOrMemoryBehind) {
    ConnectionSettings settings;
    settings.setPrinterAddress("127.0.0.1");
    SystemChannels channels(settings,
                            TcpExchangeOptions{.port = static_cast<std::uint16_t>(port_), .diagnostics = {}});
    CountingNotifier notifier;
    BackgroundSender sender({ConnectionKind::Network, "Ethernet"}, channels, notifier);
    int delivered = 0;
    const auto sendSelfTests = [&](int count) {
        for (int i = 0; i < count; ++i) {
            QEventLoop loop;
            QObject::connect(&sender, &BackgroundSender::sendFinished, &loop, [&](bool ok) {
                delivered += ok ? 1 : 0;
                loop.quit();
            });
            sender.sendCommand({0x12, 0x54}, {});
            loop.exec();
        }
    };

    // Measured once the last send's worker has ended and its events ran.
    const auto settled = [] {
        QTest::qWait(200);
        return processUse();
    };
    sendSelfTests(kWarmUp);
    const ProcessUse before = settled();
    sendSelfTests(kSends / 2);
    const ProcessUse half = settled();
    sendSelfTests(kSends / 2);
    const ProcessUse after = settled();
    std::printf(
        "soak: %d sends; descriptors %d -> %d -> %d, threads %d -> %d -> %d, RSS %ld -> %ld -> %ld KiB\n",
        kSends, before.descriptors, half.descriptors, after.descriptors, before.threads, half.threads,
        after.threads, before.rssKiB, half.rssKiB, after.rssKiB);

    EXPECT_EQ(delivered, kWarmUp + kSends);
    EXPECT_EQ(notifier.successes, kWarmUp + kSends);
    EXPECT_EQ(notifier.others, 0);
    EXPECT_EQ(after.descriptors, before.descriptors);
    EXPECT_EQ(after.threads, before.threads);
    // The allocators settle in the first half; the second grows by 0.4 to
    // 1.4 MiB depending on the machine's load. A leak of 1 KiB a send would
    // grow it by 5 MiB.
    EXPECT_LT(after.rssKiB - half.rssKiB, 4 * 1024);

    // kqsim counted every page: nothing was lost on the way.
    TearDown();
    std::ifstream stateFile(statePath());
    const std::string state{std::istreambuf_iterator<char>{stateFile}, {}};
    const auto counters =
        QJsonDocument::fromJson(QByteArray::fromStdString(state)).object()["counters"].toObject();
    EXPECT_EQ(counters["selfTestPages"].toInt(), kWarmUp + kSends) << state;
}

}  // namespace
}  // namespace kq::test
