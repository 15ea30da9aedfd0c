// Discovery: how fast a reply is parsed (a reply as printers send it, and
// the longest datagram read, keyword at its end), and how many replies per
// second the listener hands over, sent to it on loopback.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "netprinters/io/discovery_listener.h"
#include "netprinters/model/discovery_protocol.h"

namespace {

const kq::Ipv4Octets kSource{192, 168, 1, 50};

kq::Bytes printerReply() {
    return kq::discoveryReply({0x00, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F}, kSource, {255, 255, 255, 0},
                              {192, 168, 1, 1});
}

void BM_ParseDiscoveryReply(benchmark::State& state) {
    kq::Bytes datagram = printerReply();
    if (state.range(0) > 0) {
        // Filler first, so the keyword is looked for through the whole datagram.
        kq::Bytes longest(kq::kMaxDiscoveryReply - datagram.size(), 'x');
        longest.insert(longest.end(), datagram.begin(), datagram.end());
        datagram = std::move(longest);
    }
    for (auto _ : state) benchmark::DoNotOptimize(kq::parseDiscoveryReply(datagram, kSource));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_ParseDiscoveryReply)->Arg(0)->Arg(1);

void BM_ListenerLoopback(benchmark::State& state) {
    std::atomic<std::int64_t> received{0};
    kq::DiscoveryListener listener;
    if (!listener.start([&received](const kq::FoundPrinter&) { ++received; }, 0)) {
        state.SkipWithError("cannot listen");
        return;
    }
    const int sender = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(listener.port());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const kq::Bytes reply = printerReply();
    std::int64_t sent = 0;
    // A datagram the kernel dropped would never arrive: waits are bounded.
    const auto caughtUp = [&](std::int64_t ahead) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{1};
        while (sent - received.load() > ahead) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::yield();
        }
        return true;
    };
    for (auto _ : state) {
        ::sendto(sender, reply.data(), reply.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        ++sent;
        // Never more than a few dozen datagrams ahead of the listener.
        if (!caughtUp(64)) break;
    }
    if (!caughtUp(0)) state.SkipWithError("replies were lost");
    ::close(sender);
    state.SetItemsProcessed(received.load());
}
BENCHMARK(BM_ListenerLoopback)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
