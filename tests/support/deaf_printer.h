#pragma once
// A network printer that accepts one connection and never reads from it:
// once the socket buffers are full a send makes no progress, so it must
// give up at its stall limit rather than wait for ever or call it a success.

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "support/loopback.h"

namespace kq::test {

class DeafPrinter {
public:
    DeafPrinter()
        : thread_([this] {
              const int fd = listener_.accept();
              while (!done_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
              if (fd >= 0) ::close(fd);
          }) {}
    DeafPrinter(const DeafPrinter&) = delete;
    DeafPrinter& operator=(const DeafPrinter&) = delete;
    ~DeafPrinter() {
        done_ = true;
        listener_.stopAccepting();
        thread_.join();
    }
    std::uint16_t port() const { return listener_.port(); }

private:
    LoopbackListener listener_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace kq::test
