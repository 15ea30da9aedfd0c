// Firmware updates and logo downloads meeting printers and ports that fail
// for real: a network printer that resets the connection in the middle of a
// firmware frame, one that never reads a 64 MiB frame, a serial port that
// disappears while a logo is being written. Each must end in the channel's
// failure within its time limit, never in "Set success" or "Update Firmware
// success" for bytes that did not go out.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <thread>

#include "connection/io/system_channels.h"
#include "download/io/firmware_update.h"
#include "download/io/logo_download.h"
#include "support/deaf_printer.h"
#include "support/loopback.h"
#include "support/pty_pair.h"
#include "support/read_arrived.h"
#include "support/recording_notifier.h"
#include "support/temp_dir.h"

namespace kq {
namespace {

using namespace std::chrono_literals;
using test::RecordedNotice;

// A firmware file of `size` bytes that passes the check: its length stands
// in bytes 4 to 7. Made sparse, so a large one costs no disk.
std::string firmwareFile(const test::TempDir& dir, std::uint32_t size) {
    const auto path = (dir / "firmware.bin").string();
    std::ofstream file(path, std::ios::binary);
    const char head[8] = {'K',
                          'Q',
                          'F',
                          'W',
                          static_cast<char>(size & 0xFF),
                          static_cast<char>(size >> 8 & 0xFF),
                          static_cast<char>(size >> 16 & 0xFF),
                          static_cast<char>(size >> 24)};
    file.write(head, sizeof head);
    file.seekp(size - 1);
    file.put('\x5A');
    return path;
}

// A printer that takes `before` bytes of the connection and then resets it
// (a close with no lingering sends RST in place of an orderly end).
class ResettingPrinter {
public:
    explicit ResettingPrinter(std::size_t before)
        : thread_([this, before] {
              const int fd = listener_.accept();
              if (fd < 0) return;
              received_ = test::readArrived(fd, before, 5s).size();
              const linger abort{1, 0};
              ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
              ::close(fd);
          }) {}
    ~ResettingPrinter() {
        listener_.stopAccepting();
        thread_.join();
    }
    std::uint16_t port() const { return listener_.port(); }
    std::size_t received() const { return received_; }

private:
    test::LoopbackListener listener_;
    std::atomic<std::size_t> received_{0};
    std::thread thread_;
};

using test::DeafPrinter;

// The most bytes the transfer ever said it had sent, and of how many.
struct ProgressSeen {
    std::uint64_t sent = 0;
    std::uint64_t total = 0;
    TransferProgress sink() {
        return [this](std::uint64_t s, std::uint64_t t) {
            sent = std::max(sent, s);
            total = t;
        };
    }
};

struct NetworkDownload {
    explicit NetworkDownload(std::uint16_t port)
        : channels(settings, TcpExchangeOptions{.port = port, .sendStallTimeout = 300ms, .diagnostics = {}}) {
        settings.setPrinterAddress("127.0.0.1");
    }
    ConnectionSettings settings;
    SystemChannels channels;
    test::RecordingNotifier notifier;
    SendOperation operation{channels, notifier};
    const ConnectionRecord record{ConnectionKind::Network, "Ethernet"};
};

TEST(DownloadFaults, APrinterThatResetsInTheMiddleOfTheFirmwareIsNoUpdate) {
    test::TempDir dir;
    // More than loopback's send and receive buffers together can take in
    // (up to 4 + 32 MiB here), or the whole frame may be handed to the
    // kernel before the reset comes back.
    const std::uint32_t size = 64 * 1024 * 1024;
    const std::string path = firmwareFile(dir, size);
    ResettingPrinter printer(256 * 1024);
    NetworkDownload download(printer.port());
    ProgressSeen progress;

    EXPECT_FALSE(
        updateFirmware(path, download.operation, download.record, download.notifier, progress.sink()));

    const auto notices = download.notifier.notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, NoticeKind::Error);
    EXPECT_EQ(notices[0].message, "PO_GSTR_SET_FAIL");
    EXPECT_TRUE(notices[0].detail == "Connection reset by peer" || notices[0].detail == "Broken pipe")
        << notices[0].detail;
    EXPECT_GE(printer.received(), 256u * 1024);
    EXPECT_LT(printer.received(), size);
    EXPECT_LT(progress.sent, progress.total) << "the whole frame was said to be sent";
    std::printf("download faults: reset after %zu of %llu bytes: \"%s\", progress stopped at %llu\n",
                printer.received(), static_cast<unsigned long long>(progress.total),
                notices[0].detail.c_str(), static_cast<unsigned long long>(progress.sent));
}

TEST(DownloadFaults, APrinterThatNeverReadsA64MiBFirmwareFrameFailsAtTheStallLimit) {
    test::TempDir dir;
    const std::string path = firmwareFile(dir, 64 * 1024 * 1024);
    DeafPrinter printer;
    NetworkDownload download(printer.port());
    ProgressSeen progress;

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(
        updateFirmware(path, download.operation, download.record, download.notifier, progress.sink()));
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);

    std::printf("download faults: deaf printer took %llu of %llu bytes, given up after %lld ms\n",
                static_cast<unsigned long long>(progress.sent),
                static_cast<unsigned long long>(progress.total), static_cast<long long>(took.count()));
    EXPECT_EQ(download.notifier.notices(),
              (std::vector<RecordedNotice>{{NoticeKind::Error, "PO_GSTR_SET_FAIL",
                                            std::make_error_code(std::errc::timed_out).message()}}));
    EXPECT_EQ(progress.total, 64u * 1024 * 1024 + 6);
    EXPECT_LT(progress.sent, progress.total);
}

std::string blackPng(const test::TempDir& dir, int width, int height) {
    QImage image(width, height, QImage::Format_Mono);
    image.fill(0);
    const auto path = (dir / "logo.png").string();
    image.save(QString::fromStdString(path), "PNG");
    return path;
}

TEST(DownloadFaults, ASerialPortThatDisappearsDuringALogoIsNoSuccess) {
    test::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    pty.makeRaw();
    test::TempDir dir;
    // 512 KiB of raster: far more than the port's buffers hold.
    const std::string logo = blackPng(dir, 2048, 2048);
    ConnectionSettings settings;
    settings.setSavedSerial({});
    SystemChannels channels(settings);
    test::RecordingNotifier notifier;
    const SendOperation operation(channels, notifier);
    ProgressSeen progress;

    auto pending = std::async(std::launch::async, [&] {
        return downloadLogos({logo, logo}, PaperFit::AsIs, operation, {ConnectionKind::Serial, pty.path()},
                             notifier, progress.sink());
    });
    // The header, the first logo's size and the start of its raster (both
    // images are converted first, which takes a while under the sanitizers).
    const Bytes arrived = pty.read(3 + 4 + 1000, 30s);
    ASSERT_GE(arrived.size(), 3u + 4 + 1000);
    EXPECT_EQ(Bytes(arrived.begin(), arrived.begin() + 7), (Bytes{0x1C, 0x71, 2, 0x00, 0x01, 0x00, 0x01}));
    pty.closeMaster();
    ASSERT_EQ(pending.wait_for(60s), std::future_status::ready) << "the download did not end";

    EXPECT_FALSE(pending.get());
    EXPECT_EQ(notifier.notices(),
              (std::vector<RecordedNotice>{{NoticeKind::Error, "PO_GSTR_SET_FAIL", "Input/output error"}}));
    EXPECT_LT(progress.sent, progress.total);
    std::printf("download faults: port gone after %zu bytes read, progress stopped at %llu of %llu\n",
                arrived.size(), static_cast<unsigned long long>(progress.sent),
                static_cast<unsigned long long>(progress.total));
}

}  // namespace
}  // namespace kq
