// Throughput of one TCP exchange on loopback (connect, send, half-close,
// drain until the peer closes), for command-sized and firmware-sized data.

#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "connection/io/tcp_exchange.h"
#include "support/loopback.h"

namespace {

// Accepts connections and reads each to its end, like a printer that closes
// as soon as the sender is done.
class DrainingPeer {
public:
    DrainingPeer()
        : thread_([this] {
              std::uint8_t buffer[65536];
              for (;;) {
                  const int fd = listener_.accept();
                  if (fd < 0) return;
                  while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
                  }
                  ::close(fd);
              }
          }) {}
    ~DrainingPeer() {
        listener_.stopAccepting();
        thread_.join();
    }
    std::uint16_t port() const { return listener_.port(); }

private:
    kq::test::LoopbackListener listener_;
    std::thread thread_;
};

void BM_TcpExchangeLoopback(benchmark::State& state) {
    DrainingPeer peer;
    const kq::Bytes data(static_cast<std::size_t>(state.range(0)), 0x55);
    const kq::SendSegment segment{kq::ByteView{data}};
    kq::TcpExchangeOptions options;
    options.port = peer.port();
    options.diagnostics = nullptr;
    for (auto _ : state) {
        if (!kq::tcpExchange("127.0.0.1", std::span{&segment, 1}, options))
            state.SkipWithError("exchange failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_TcpExchangeLoopback)->Arg(17)->Arg(64 << 10)->Arg(8 << 20)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
