#include "download/io/firmware_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <span>

#include "connection/io/os_reason.h"
#include "download/model/firmware_frame.h"

namespace kq {
namespace {

// Reads up to `buffer.size()` bytes; 0 at the end of the file; the errno
// when a read fails.
std::expected<std::size_t, int> readSome(int fd, std::span<std::uint8_t> buffer) {
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) return std::unexpected(errno);
    }
}

// Fills `buffer` unless the file ends first; the bytes read, or the errno.
std::expected<std::size_t, int> readFull(int fd, std::span<std::uint8_t> buffer) {
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        const auto n = readSome(fd, buffer.subspan(filled));
        if (!n) return n;
        if (*n == 0) break;
        filled += *n;
    }
    return filled;
}

// The file is read in blocks this large, for the check and for the pieces:
// a few hundred reads for the largest file instead of one per piece.
constexpr std::size_t kReadBlock = 256 * 1024;

std::unexpected<FirmwareRefusal> refuse(MessageId message, const std::string& name,
                                        const std::string& reason = {}) {
    return std::unexpected(FirmwareRefusal{message, reason.empty() ? name : name + ": " + reason});
}

}  // namespace

std::expected<FirmwareFrame, FirmwareRefusal> FirmwareFrame::open(const std::filesystem::path& path) {
    const std::string name = path.string();
    int error = 0;
    UniqueFd fd = openDevice(name, O_RDONLY | O_NOCTTY | O_NONBLOCK, error);
    if (!fd.valid()) return refuse("PO_GSTR_FIRMWARE_READ_FAIL", name, osReason(error));
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) return refuse("PO_GSTR_FIRMWARE_READ_FAIL", name, osReason(errno));
    // A pipe or a device has no length to check and might never end.
    if (!S_ISREG(status.st_mode)) return refuse("PO_GSTR_FIRMWARE_READ_FAIL", name, "not a regular file");
    const auto length = static_cast<std::uint64_t>(status.st_size);

    Bytes head(kFirmwareMinimumSize);
    const auto headRead = readFull(fd.get(), head);
    if (!headRead) return refuse("PO_GSTR_FIRMWARE_READ_FAIL", name, osReason(headRead.error()));
    head.resize(*headRead);
    if (const auto checked = checkFirmwareHeader(head, length); !checked)
        return refuse(checked.error(), name);

    // Every byte must read before the printer is told a frame is coming.
    Bytes chunk(kReadBlock);
    std::uint64_t total = head.size();
    for (;;) {
        const auto n = readSome(fd.get(), chunk);
        if (!n) return refuse("PO_GSTR_FIRMWARE_READ_FAIL", name, osReason(n.error()));
        if (*n == 0) break;
        total += *n;
    }
    if (total != length)
        return refuse("PO_GSTR_INVALID_FIRMWARE", name, "the file changed while it was checked");
    if (::lseek(fd.get(), 0, SEEK_SET) != 0)
        return refuse("PO_GSTR_FIRMWARE_READ_FAIL", name, osReason(errno));
    return FirmwareFrame(std::move(fd), name, static_cast<std::uint32_t>(length));
}

FirmwareFrame::FirmwareFrame(UniqueFd fd, std::string name, std::uint32_t length)
    : fd_(std::move(fd)), name_(std::move(name)), fileLength_(length), prefix_(firmwareFramePrefix(length)) {}

std::uint64_t FirmwareFrame::size() const {
    return kFirmwareFramePrefixSize + std::uint64_t{fileLength_};
}

std::expected<ByteView, Outcome> FirmwareFrame::next() {
    if (!prefixGiven_) {
        prefixGiven_ = true;
        return ByteView{prefix_};
    }
    const std::uint64_t left = fileLength_ - fileBytesGiven_;
    if (left == 0) return ByteView{};
    const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(left, kPieceSize));
    if (bufferEnd_ - bufferAt_ < piece) {
        // What is left of the block moves to the front; the block is filled
        // up to the file's end at most, so nothing beyond it is ever read.
        std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(bufferAt_),
                  buffer_.begin() + static_cast<std::ptrdiff_t>(bufferEnd_), buffer_.begin());
        bufferEnd_ -= bufferAt_;
        bufferAt_ = 0;
        const auto block = static_cast<std::size_t>(std::min<std::uint64_t>(left, kReadBlock));
        if (buffer_.size() < block) buffer_.resize(block);
        const auto n = readFull(fd_.get(), std::span{buffer_}.subspan(bufferEnd_, block - bufferEnd_));
        if (!n)
            return std::unexpected(
                Outcome::fail("PO_GSTR_INVALID_FIRMWARE", name_ + ": " + osReason(n.error())));
        bufferEnd_ += *n;
        // The frame announced the length; a file cut short since cannot fill it.
        if (bufferEnd_ < piece)
            return std::unexpected(
                Outcome::fail("PO_GSTR_INVALID_FIRMWARE", name_ + ": the file became shorter"));
    }
    const ByteView bytes{buffer_.data() + bufferAt_, piece};
    bufferAt_ += piece;
    fileBytesGiven_ += piece;
    return bytes;
}

}  // namespace kq
