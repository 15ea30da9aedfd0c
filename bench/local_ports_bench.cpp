// What the main window runs on its UI thread: the port list at start, the USB
// search at every device arrival or removal. Both must stay well below a
// frame's time on an ordinary machine. And the device channels' throughput
// through a pty with a reader on the other side.
#include <benchmark/benchmark.h>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>

#include "connection/io/parallel_channel.h"
#include "connection/io/port_enumeration.h"
#include "connection/io/serial_channel.h"
#include "connection/io/usb_channel.h"
#include "connection/io/usb_printer_search.h"
#include "connection/model/connection_settings.h"

namespace {

void enumeratePorts(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(kq::enumeratePorts());
}
BENCHMARK(enumeratePorts);

void findUsbPrinters(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(kq::findUsbPrinters());
}
BENCHMARK(findUsbPrinters);

// Sends `bytes` through `makeChannel(ptyPath)` again and again while a reader
// empties the other side as fast as it can.
template <typename MakeChannel>
void sendThroughPty(benchmark::State& state, MakeChannel makeChannel) {
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        state.SkipWithError("openpty failed");
        return;
    }
    termios raw{};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);
    const std::string path = ::ttyname(slave);
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        std::uint8_t buf[65536];
        while (!stop) (void)!::read(master, buf, sizeof buf);
    });
    const kq::Bytes bytes(static_cast<std::size_t>(state.range(0)), 0x55);
    auto channel = makeChannel(path);

    for (auto _ : state)
        if (!channel->write(bytes).ok()) state.SkipWithError("send failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));

    stop = true;
    ::close(slave);
    ::close(master);  // wakes the reader with EIO
    reader.join();
}

void serialSendThroughPty(benchmark::State& state) {
    kq::ConnectionSettings settings;
    settings.setSavedSerial({115200, 8, kq::Parity::None, kq::StopBits::One, kq::FlowControl::None});
    sendThroughPty(
        state, [&](const std::string& path) { return std::make_unique<kq::SerialChannel>(path, settings); });
}
BENCHMARK(serialSendThroughPty)->Arg(64)->Arg(64 * 1024);

// Non-blocking with pauses between tries, since the lp driver has no poll().
void parallelSendThroughPty(benchmark::State& state) {
    sendThroughPty(state,
                   [](const std::string& path) { return std::make_unique<kq::ParallelChannel>(path); });
}
BENCHMARK(parallelSendThroughPty)->Arg(64)->Arg(64 * 1024);

// Waits for the node to be writable again before closing it.
void usbSendThroughPty(benchmark::State& state) {
    sendThroughPty(state, [](const std::string& path) { return std::make_unique<kq::UsbChannel>(path); });
}
BENCHMARK(usbSendThroughPty)->Arg(64)->Arg(64 * 1024);

}  // namespace
