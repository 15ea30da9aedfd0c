/*
 * Low-level descriptor helpers for the device channels. UniqueFd owns a descriptor and closes it
 * on scope exit or move-assignment. writeAll pushes a buffer through write(), waiting with poll()
 * when the device says "would block". drainOutput watches a terminal's output queue until it
 * empties or stops shrinking. openDevice opens a path and reports the errno.
 */
#include "connection/fd_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace kq {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    // Without this check, assigning an object to itself would close its own descriptor and then
    // keep the closed number.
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
    // EINTR counts as success because the descriptor is already freed.
    return rc == 0 || errno == EINTR ? 0 : errno;
}

WriteResult writeAll(int fd, ByteView bytes, std::optional<std::chrono::milliseconds> stall) {
    WriteResult result;
    // A wait of -1 makes poll() block without limit.
    const int waitMs = stall ? static_cast<int>(stall->count()) : -1;
    while (result.written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + result.written, bytes.size() - result.written);
        if (n > 0) {
            result.written += static_cast<std::size_t>(n);
            continue;
        }
        if (n == 0) break;  // the device accepts nothing more
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            pollfd p{fd, POLLOUT, 0};
            const int ready = ::poll(&p, 1, waitMs);
            // Readiness or an interrupted poll() leads to another write. A poll() error falls
            // through and is reported with its errno.
            if (ready > 0 || (ready < 0 && errno == EINTR)) continue;
            // The time-out applies to each wait, so any accepted byte starts a fresh wait.
            if (ready == 0) {
                result.stalled = true;
                result.error = ETIMEDOUT;
                break;
            }
        }
        result.error = errno;
        break;
    }
    return result;
}

int drainOutput(int fd, std::chrono::milliseconds stall) {
    using Clock = std::chrono::steady_clock;
    int last = -1;
    auto lastProgress = Clock::now();
    for (;;) {
        int queued = 0;
        // TIOCOUTQ gives the number of bytes still queued for output.
        if (::ioctl(fd, TIOCOUTQ, &queued) != 0) return errno;
        if (queued == 0) break;
        // The stall clock restarts whenever the count changes. With a 30000 ms stall, a count
        // stuck at 512 for over 30 s returns ETIMEDOUT; the count is checked every 10 ms.
        if (queued != last) {
            last = queued;
            lastProgress = Clock::now();
        } else if (Clock::now() - lastProgress > stall) {
            return ETIMEDOUT;
        }
        ::usleep(10000);
    }
    // The queue is empty; tcdrain() waits for the last character on the wire.
    while (::tcdrain(fd) != 0)
        if (errno != EINTR) return errno;
    return 0;
}

std::string stallReason(std::chrono::milliseconds stall) {
    const auto ms = stall.count();
    // 30000 ms prints as "30 s" and 1500 ms as "1500 ms".
    const std::string span = ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
    return "the device took no data for " + span;
}

UniqueFd openDevice(const std::string& path, int flags, int& error) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    // On failure the returned UniqueFd is invalid (-1) and `error` holds the errno; on success
    // `error` is 0.
    error = fd < 0 ? errno : 0;
    return UniqueFd{fd};
}

}  // namespace kq
