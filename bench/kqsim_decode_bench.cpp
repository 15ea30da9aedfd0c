// How fast kqsim turns a delivery into lines: a busy printer's mix of
// commands, and streams made to cost the most (a text command's prefix over
// and over, so no text ever ends; the largest delivery kqsim keeps, of
// arbitrary bytes and of the shortest command). Every one must stay linear.

#include <benchmark/benchmark.h>

#include <random>

#include "sim/decoder.h"

namespace {

kq::Bytes repeated(const kq::Bytes& piece, std::size_t length) {
    kq::Bytes stream;
    stream.reserve(length);
    while (stream.size() + piece.size() <= length) stream.insert(stream.end(), piece.begin(), piece.end());
    return stream;
}

void decodeStream(benchmark::State& state, const kq::Bytes& stream) {
    for (auto _ : state) {
        kq::sim::PrinterState printer;
        std::size_t lines = 0;
        kq::sim::decode(stream, kq::sim::allRecognisers(), printer, [&lines](std::string) { ++lines; });
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.size()));
}

void BM_KqsimDecodeCommandMix(benchmark::State& state) {
    // Base settings commands mixed with unknown bytes, as a busy printer sees them.
    const kq::Bytes base{0x1F, 0x73, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00,
                         0x00, 0x1F, 0x72, 0x00, 0x1F, 0x74, 0x00, 0x1B, 0x40, 0x0A};
    decodeStream(state, repeated(base, 1U << 20));
}
BENCHMARK(BM_KqsimDecodeCommandMix)->Unit(benchmark::kMillisecond);

void BM_KqsimDecodeBluetoothNamePrefixes(benchmark::State& state) {
    decodeStream(state, repeated({0x1F, 0x53, 0x01}, 960'000));
}
BENCHMARK(BM_KqsimDecodeBluetoothNamePrefixes)->Unit(benchmark::kMillisecond);

constexpr std::size_t kLargestDelivery = 64U << 20;

void BM_KqsimDecodeArbitraryBytes(benchmark::State& state) {
    std::mt19937 generator(17);
    kq::Bytes stream(kLargestDelivery);
    for (auto& b : stream) b = static_cast<std::uint8_t>(generator());
    decodeStream(state, stream);
}
BENCHMARK(BM_KqsimDecodeArbitraryBytes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_KqsimDecodeSelfTestCommands(benchmark::State& state) {
    decodeStream(state, repeated({0x12, 0x54}, kLargestDelivery));
}
BENCHMARK(BM_KqsimDecodeSelfTestCommands)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
