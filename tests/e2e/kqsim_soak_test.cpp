// 10 000 settings sends from one process to kqsim, the way the desktop
// program sends: the background sender, the network channel, success shown
// through the notifier. Each must arrive, and the sending process must end
// with the descriptors and threads it started with and no growth of memory
// beyond noise: a send that leaks a socket, a thread or a buffer shows here
// long before a shop's day is over.
#include <gtest/gtest.h>
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#include <malloc.h>
#endif

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QtGlobal>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' allocator statistics (GCC ships no header for them).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
extern "C" std::size_t __sanitizer_get_heap_size();
#endif

namespace kq::test {
namespace {

constexpr int kWarmUp = 200;
constexpr int kSends = 10'000;

struct ProcessUse {
    int descriptors = 0;
    int threads = 0;
    long rssKiB = 0;
    long liveHeapKiB = 0;    // bytes the program holds from the allocator
    long mappedHeapKiB = 0;  // what the allocator holds from the system for them
};

// The allocator's own count, which RSS cannot give: RSS also holds what the
// allocator keeps for reuse after a free.
void readHeap(ProcessUse& use) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    use.liveHeapKiB = static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
    use.mappedHeapKiB = static_cast<long>(__sanitizer_get_heap_size() / 1024);
#else
    const struct mallinfo2 info = ::mallinfo2();
    use.liveHeapKiB = static_cast<long>((info.uordblks + info.hblkhd) / 1024);
    use.mappedHeapKiB = static_cast<long>((info.arena + info.hblkhd) / 1024);
#endif
}

ProcessUse processUse() {
    ProcessUse use;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++use.descriptors;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("Threads:")) use.threads = std::stoi(line.substr(8));
        if (line.starts_with("VmRSS:")) use.rssKiB = std::stol(line.substr(6));
    }
    readHeap(use);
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
    // KQ_SOAK_SENDS=N runs a longer soak, to see where the figures settle.
    const int asked = qEnvironmentVariableIntValue("KQ_SOAK_SENDS");
    const int sends = asked >= 10 ? asked / 10 * 10 : kSends;
    sendSelfTests(kWarmUp);
    std::vector<ProcessUse> samples{settled()};
    for (int tenth = 1; tenth <= 10; ++tenth) {
        sendSelfTests(sends / 10);
        samples.push_back(settled());
    }
    const ProcessUse& before = samples.front();
    const ProcessUse& half = samples[5];
    const ProcessUse& after = samples.back();
    std::printf("soak: %d sends; descriptors %d -> %d -> %d, threads %d -> %d -> %d\n", sends,
                before.descriptors, half.descriptors, after.descriptors, before.threads, half.threads,
                after.threads);
    for (const auto& [name, field] : {std::pair{"RSS", &ProcessUse::rssKiB},
                                      {"live heap", &ProcessUse::liveHeapKiB},
                                      {"allocator's mapped heap", &ProcessUse::mappedHeapKiB}}) {
        std::printf("soak: %s (KiB) every %d sends:", name, sends / 10);
        for (const ProcessUse& sample : samples) std::printf(" %ld", sample.*field);
        std::printf("\n");
    }

    EXPECT_EQ(delivered, kWarmUp + sends);
    EXPECT_EQ(notifier.successes, kWarmUp + sends);
    EXPECT_EQ(notifier.others, 0);
    EXPECT_EQ(after.descriptors, before.descriptors);
    EXPECT_EQ(after.threads, before.threads);
    // Without sanitizers RSS holds to the KiB. Under AddressSanitizer its
    // own memory settles in the first half and still grows by 0.4 to
    // 2.5 MiB in the second (its allocator's regions, a stack record kept
    // for every worker thread, shadow pages). A leak of 1 KiB a send would
    // grow it by 5 MiB.
    EXPECT_LT(after.rssKiB - half.rssKiB, 4 * 1024);
    // What the program itself holds does not grow at all: a cache or a list
    // keeping 7 bytes a send would fail this.
    EXPECT_LT(after.liveHeapKiB - before.liveHeapKiB, 64);

    // kqsim counted every page: nothing was lost on the way.
    TearDown();
    std::ifstream stateFile(statePath());
    const std::string state{std::istreambuf_iterator<char>{stateFile}, {}};
    const auto counters =
        QJsonDocument::fromJson(QByteArray::fromStdString(state)).object()["counters"].toObject();
    EXPECT_EQ(counters["selfTestPages"].toInt(), kWarmUp + sends) << state;
}

}  // namespace
}  // namespace kq::test
