#include "connection/io/fd_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

#include "connection/io/thread_interrupt_timer.h"

namespace kq {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.release();
    }
    return *this;
}

UniqueFd::~UniqueFd() {
    close();
}

int UniqueFd::release() {
    return std::exchange(fd_, -1);
}

int UniqueFd::close() {
    if (fd_ < 0) return 0;
    // Linux frees the descriptor even when close() fails, so never retry it.
    const int rc = ::close(std::exchange(fd_, -1));
    return rc == 0 || errno == EINTR ? 0 : errno;
}

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Pauses between tries on a device without poll(): short at first, so a
// printer that is only busy for a moment loses little time, then longer.
// (The lp driver itself waits a clock tick before it answers "busy".)
constexpr std::chrono::microseconds kFirstPause{200};
constexpr std::chrono::microseconds kLongestPause{50000};

int pollMs(Clock::duration left) {
    return static_cast<int>(std::chrono::ceil<milliseconds>(left).count());
}

}  // namespace

WriteResult writeAll(int fd, ByteView bytes, const StallPolicy& policy) {
    WriteResult result;
    auto lastProgress = Clock::now();
    std::chrono::microseconds pause = kFirstPause;
    while (result.written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + result.written, bytes.size() - result.written);
        if (n > 0) {
            result.written += static_cast<std::size_t>(n);
            lastProgress = Clock::now();
            pause = kFirstPause;
            continue;
        }
        if (n == 0) break;  // the device accepts nothing more
        const int err = errno;
        if (err == EINTR) continue;
        const bool wouldBlock = err == EAGAIN || err == EWOULDBLOCK;
        if (!wouldBlock && std::ranges::find(policy.notNowErrors, err) == policy.notNowErrors.end()) {
            result.error = err;
            break;
        }
        result.lastNotNow = err;
        const auto left = policy.limit - (Clock::now() - lastProgress);
        if (left <= Clock::duration::zero()) {
            result.stalled = true;
            result.error = ETIMEDOUT;
            break;
        }
        if (policy.pollable && wouldBlock) {
            // Ready, an error or the time-out: the next write or the clock tells which.
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, pollMs(left)) < 0 && errno != EINTR) {
                result.error = errno;
                break;
            }
        } else {
            std::this_thread::sleep_for(std::min<Clock::duration>(pause, left));
            pause = std::min(pause * 2, kLongestPause);
        }
    }
    return result;
}

WriteResult writeAll(int fd, Payload& payload, const StallPolicy& policy) {
    WriteResult result;
    for (;;) {
        auto piece = payload.next();
        if (!piece) {
            result.payloadFailure = std::move(piece.error());
            return result;
        }
        if (piece->empty()) return result;
        // Each piece starts once the last is out, so the stall clock of a
        // piece starts from progress.
        const WriteResult part = writeAll(fd, *piece, policy);
        result.written += part.written;
        result.error = part.error;
        result.stalled = part.stalled;
        result.lastNotNow = part.lastNotNow;
        if (part.written != piece->size()) return result;
    }
}

int awaitWritable(int fd, milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
        const auto left = deadline - Clock::now();
        pollfd p{fd, POLLOUT, 0};
        const int ready = ::poll(&p, 1, std::max(pollMs(left), 0));
        if (ready < 0) {
            if (errno != EINTR) return errno;
            continue;
        }
        if ((p.revents & POLLOUT) != 0) return 0;
        if (p.revents != 0) return EIO;  // POLLERR, POLLHUP: the data will not be taken
        if (left <= Clock::duration::zero()) return ETIMEDOUT;
    }
}

int drainOutput(int fd, milliseconds stall) {
    int last = -1;
    auto lastProgress = Clock::now();
    for (;;) {
        int queued = 0;
        if (::ioctl(fd, TIOCOUTQ, &queued) != 0) return errno;
        if (queued == 0) break;
        if (queued != last) {
            last = queued;
            lastProgress = Clock::now();
        } else if (Clock::now() - lastProgress > stall) {
            return ETIMEDOUT;
        }
        ::usleep(10000);
    }
    // The queue is empty; tcdrain() waits for the last character to leave the
    // UART, which a printer holding off flow control can put off for ever, and
    // it has no time-out of its own. Without a timer to bound it, skip it:
    // close() still waits, within the port's own closing time-out.
    ThreadInterruptTimer timer(stall);
    if (!timer.armed()) return 0;
    while (::tcdrain(fd) != 0) {
        if (errno != EINTR) return errno;
        if (timer.expired()) return ETIMEDOUT;
    }
    return 0;
}

std::string stallReason(milliseconds stall) {
    const auto ms = stall.count();
    const std::string span = ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
    return "the printer took no data for " + span;
}

UniqueFd openDevice(const std::string& path, int flags, int& error) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    error = fd < 0 ? errno : 0;
    return UniqueFd{fd};
}

}  // namespace kq
