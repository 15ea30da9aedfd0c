#pragma once
// Plain file-descriptor helpers shared by the device channels.

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "connection/model/bytes.h"
#include "connection/model/payload.h"

namespace kq {

// Owns one descriptor and closes it when it goes out of scope, so every path
// after a successful open closes the device.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd();

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release();
    // Closes now; the error of close() (0 when fine), since a device may only
    // report a failed transfer there.
    int close();

private:
    int fd_ = -1;
};

// How long a device may take no data before a send gives up. Progress, however
// slow, restarts the clock, so a long transfer at a low baud rate still
// finishes; a printer that is off line or held off by flow control does not
// block the sender for ever.
inline constexpr std::chrono::milliseconds kDefaultStallTimeout{30000};

// How writeAll() waits while a device takes nothing.
struct StallPolicy {
    std::chrono::milliseconds limit = kDefaultStallTimeout;
    // poll() says when the device has room again. The lp driver has no poll()
    // (its nodes always look writable), so such a device is tried again after
    // a short pause instead.
    bool pollable = true;
    // Errors that mean "not now" rather than "never", waited out like EAGAIN.
    std::span<const int> notNowErrors{};
};

struct WriteResult {
    std::size_t written = 0;  // bytes handed to the device
    int error = 0;            // errno of the failing write; 0 when none failed
    bool stalled = false;     // the device took nothing for the stall limit
    int lastNotNow = 0;       // when stalled: the last "not now" answer (EAGAIN or a notNowError)
    std::optional<Outcome> payloadFailure;  // the payload could not give its bytes
};

// Writes every byte: a partial write is continued, EINTR retried, "not now"
// waited out for up to `policy.limit` without progress. Stops at the first
// other error, a stall, or when the device takes nothing more (a write
// returning 0).
WriteResult writeAll(int fd, ByteView bytes, const StallPolicy& policy);
// The same for a device that poll() can wait on, with EAGAIN as the only "not now".
inline WriteResult writeAll(int fd, ByteView bytes, std::chrono::milliseconds stall) {
    return writeAll(fd, bytes, StallPolicy{.limit = stall});
}

// The same for every piece of a payload, in order; stops at the first
// failure, of the device or of the payload.
WriteResult writeAll(int fd, Payload& payload, const StallPolicy& policy);

// Waits until a device reports that it can take data again: 0, ETIMEDOUT
// after `limit`, or EIO when it reports an error or hang-up instead.
int awaitWritable(int fd, std::chrono::milliseconds limit);

// Waits until a terminal's output queue is empty and the last character is on
// the wire: 0, ETIMEDOUT when it did not shrink for `stall`, or the errno.
int drainOutput(int fd, std::chrono::milliseconds stall);

// The detail text of a printer that stopped taking data.
std::string stallReason(std::chrono::milliseconds stall);

// Opens `path` with `flags` (O_CLOEXEC added); the errno on failure.
UniqueFd openDevice(const std::string& path, int flags, int& error);

}  // namespace kq
