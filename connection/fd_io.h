#pragma once
// Plain file-descriptor helpers shared by the device channels.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "connection/bytes.h"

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

struct WriteResult {
    std::size_t written = 0;  // bytes handed to the device
    int error = 0;            // errno of the failing write; 0 when none failed
    bool stalled = false;     // the device took nothing for the stall time-out
};

// How long a device may take no data before a send gives up. Progress, however
// slow, restarts the clock, so a long transfer at a low baud rate still
// finishes; a printer that is off line or held off by flow control does not
// block the sender for ever.
inline constexpr std::chrono::milliseconds kDefaultStallTimeout{30000};

// Writes every byte: a partial write is continued, EINTR retried, EAGAIN
// waited out with poll() (up to `stall` without progress when given, else
// without limit). Stops at the first error, a stall, or when the device takes
// nothing more (a write returning 0).
WriteResult writeAll(int fd, ByteView bytes, std::optional<std::chrono::milliseconds> stall = std::nullopt);

// Waits until a terminal's output queue is empty: 0, ETIMEDOUT when it did not
// shrink for `stall`, or the errno.
int drainOutput(int fd, std::chrono::milliseconds stall);

// The detail text of a device that stopped taking data.
std::string stallReason(std::chrono::milliseconds stall);

// Opens `path` with `flags` (O_CLOEXEC added); the errno on failure.
UniqueFd openDevice(const std::string& path, int flags, int& error);

}  // namespace kq
