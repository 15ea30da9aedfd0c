/*
 * Backs the file: target. truncateFile empties the file once when a run starts, and each
 * FileChannel::write reopens it for appending, so each send lands after the previous one. Every
 * failure becomes a "PO_GSTR_SET_FAIL" outcome carrying the system's error text.
 */
#include "cli/file_channel.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "connection/io/fd_io.h"

namespace kq::cli {
namespace {

Outcome failure() {
    // Reads errno, so it must be called straight after the failing open.
    return Outcome::fail("PO_GSTR_SET_FAIL", std::strerror(errno));
}

}  // namespace

Outcome truncateFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failure();
    ::close(fd);
    return Outcome::success();
}

Outcome FileChannel::write(Payload& payload) {
    // O_APPEND rather than O_TRUNC, so each write keeps what the run's earlier sends left.
    UniqueFd fd{::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644)};
    if (!fd.valid()) return failure();
    const WriteResult written = writeAll(fd.get(), payload, StallPolicy{});
    if (written.payloadFailure) return *written.payloadFailure;
    if (written.error != 0) return Outcome::fail("PO_GSTR_SET_FAIL", std::strerror(written.error));
    // Fewer bytes written than the payload's size without an error code is reported as EIO.
    if (written.written != payload.size()) return Outcome::fail("PO_GSTR_SET_FAIL", std::strerror(EIO));
    // A failing close is also a failure, reported with its own error.
    if (const int closeError = fd.close())
        return Outcome::fail("PO_GSTR_SET_FAIL", std::strerror(closeError));
    return Outcome::success();
}

}  // namespace kq::cli
