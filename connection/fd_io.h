#pragma once
// Plain file-descriptor helpers shared by the device channels.

#include <cstddef>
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
    bool complete(std::size_t wanted) const { return error == 0 && written == wanted; }
};

// Writes every byte: a partial write is continued, EINTR retried, EAGAIN
// waited out with poll(). Stops at the first error or when the device takes
// nothing more (a write returning 0).
WriteResult writeAll(int fd, ByteView bytes);

// Opens `path` with `flags` (O_CLOEXEC added); the errno on failure.
UniqueFd openDevice(const std::string& path, int flags, int& error);

}  // namespace kq
