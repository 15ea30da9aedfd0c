#include "cli/file_channel.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kq::cli {
namespace {

Outcome failure() {
    return Outcome::fail("PO_GSTR_SET_FAIL", std::strerror(errno));
}

}  // namespace

Outcome truncateFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failure();
    ::close(fd);
    return Outcome::success();
}

Outcome FileChannel::write(ByteView bytes) {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return failure();
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const Outcome outcome = n < 0 ? failure() : Outcome::fail("PO_GSTR_SET_FAIL", std::strerror(EIO));
            ::close(fd);
            return outcome;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    if (::close(fd) != 0) return failure();
    return Outcome::success();
}

}  // namespace kq::cli
