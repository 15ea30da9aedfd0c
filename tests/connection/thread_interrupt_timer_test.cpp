// The timer that bounds tcdrain(). A pty cannot hold tcdrain() (it has no
// output queue, so the call returns at once); a blocking write to a pty that
// is never read stands for a terminal wait that does not end by itself.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <future>
#include <mutex>
#include <stop_token>
#include <thread>

#include "connection/io/fd_io.h"
#include "connection/io/thread_interrupt_timer.h"
#include "connection/model/bytes.h"
#include "support/pty_pair.h"

namespace kq {
namespace {

using namespace std::chrono_literals;

// Sleeps in poll(): 0 when the whole time passed, -1 (EINTR) when a signal cut it short.
int quietSleep(std::chrono::milliseconds ms) {
    return ::poll(nullptr, 0, static_cast<int>(ms.count()));
}

TEST(ThreadInterruptTimer, EndsABlockingTerminalWaitAtTheDeadline) {
    test::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    pty.makeRaw();
    UniqueFd port{::open(pty.path().c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC)};  // blocking
    ASSERT_TRUE(port.valid());
    // Should the timer fail, the write would never end: closing the other
    // side after a while ends it, and the test with it.
    std::mutex mutex;
    std::condition_variable_any done;
    bool rescued = false;
    std::jthread watchdog([&](std::stop_token stop) {
        std::unique_lock lock(mutex);
        if (!done.wait_for(lock, stop, 10s, [] { return false; })) {
            rescued = !stop.stop_requested();
            if (rescued) pty.closeMaster();
        }
    });

    const Bytes big(4 * 1024 * 1024, 0x55);
    ThreadInterruptTimer timer(100ms);
    ASSERT_TRUE(timer.armed());
    const ssize_t n = ::write(port.get(), big.data(), big.size());
    const int err = errno;
    watchdog.request_stop();
    watchdog.join();

    EXPECT_FALSE(rescued) << "the timer never interrupted the write";
    EXPECT_TRUE(timer.expired());
    // Interrupted before anything went: EINTR; after some bytes went: their count.
    if (n < 0)
        EXPECT_EQ(err, EINTR);
    else
        EXPECT_LT(static_cast<std::size_t>(n), big.size());
}

TEST(ThreadInterruptTimer, LeavesTheThreadAloneBeforeTheDeadlineAndOnceDestroyed) {
    {
        ThreadInterruptTimer far(10s);
        EXPECT_EQ(quietSleep(30ms), 0) << "interrupted before the deadline";
    }
    {
        ThreadInterruptTimer soon(1ms);
        ASSERT_TRUE(soon.armed());
        // Only the thread that made the timer is interrupted.
        auto other = std::async(std::launch::async, [] { return quietSleep(50ms); });
        while (quietSleep(10ms) == 0 && !soon.expired()) {
        }
        EXPECT_EQ(other.get(), 0) << "another thread was interrupted";
    }
    EXPECT_EQ(quietSleep(50ms), 0) << "still interrupted after the timer was destroyed";
}

}  // namespace
}  // namespace kq
