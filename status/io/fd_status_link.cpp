/*
 * Implements the two StatusLink operations over a non-blocking descriptor. send hands device
 * descriptors to writeAll with the stall limit, and drives sockets itself with send and poll.
 * readByte polls for input until a fixed deadline and reads one byte at a time. Failures come back
 * as a std::error_code or a LinkRead state.
 */
#include "status/io/fd_status_link.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace kq {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

std::error_code systemError(int error) {
    return {error, std::generic_category()};
}

int pollMs(milliseconds left) {
    // poll takes an int of milliseconds: negative remainders become 0, which returns at once, and
    // large values are capped so the cast cannot overflow.
    return static_cast<int>(std::clamp<milliseconds::rep>(left.count(), 0, 1'000'000'000));
}

}  // namespace

std::error_code FdStatusLink::send(ByteView bytes) {
    if (kind_ == Kind::Device) {
        const WriteResult written = writeAll(fd_.get(), bytes, sendStall_);
        if (written.error != 0) return systemError(written.error);
        // A short write with no error code still fails, because the whole request must go out.
        if (written.written != bytes.size()) return systemError(EIO);
        return {};
    }
    // A socket: MSG_NOSIGNAL, so a printer that reset the connection gives
    // EPIPE instead of ending the program.
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd_.get(), POLLOUT, 0};
            // Each stall gets a fresh sendStall_, so a slow but progressing send may take longer
            // in total.
            const int ready = ::poll(&p, 1, pollMs(sendStall_));
            if (ready == 0) return systemError(ETIMEDOUT);
            // An interrupted poll loops back to try send again.
            if (ready < 0 && errno != EINTR) return systemError(errno);
            continue;
        }
        // A zero-byte send with bytes still left is reported as EIO.
        return systemError(n < 0 ? errno : EIO);
    }
    return {};
}

LinkRead FdStatusLink::readByte(milliseconds timeout) {
    // The deadline is fixed once, so retries do not stretch the wait: with 500 ms and an
    // interruption at 200 ms, the next poll gets about 300 ms.
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
        pollfd p{fd_.get(), POLLIN, 0};
        const int ready = ::poll(&p, 1, pollMs(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return LinkRead::failed(systemError(errno));
        if (ready == 0) return LinkRead::timedOut();
        std::uint8_t byte = 0;
        const ssize_t n = ::read(fd_.get(), &byte, 1);
        if (n == 1) return LinkRead::of(byte);
        if (n == 0) return LinkRead::closed();
        // Readiness can be spurious, so the loop polls again with the time left.
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
        // A reset connection or a vanished port.
        if (errno == ECONNRESET || errno == EIO) return LinkRead::closed();
        return LinkRead::failed(systemError(errno));
    }
}

}  // namespace kq
