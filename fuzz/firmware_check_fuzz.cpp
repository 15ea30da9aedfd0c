// Hostile firmware files: the check passes a file on its length field alone
// and refuses the rest with "Invalid Firmware"; a file that passes goes out
// behind a prefix that states the same length, and the frame read back
// from the disk is the prefix and the file, byte for byte.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "download/io/firmware_file.h"
#include "download/model/firmware_frame.h"

namespace {

// The file lives in memory: the frame opens it again by its path, as it
// would a file on disk, without the disk slowing every input down.
int fileFd = -1;
std::string filePath;

std::uint32_t littleEndianAt(const std::uint8_t* data, std::size_t at) {
    return std::uint32_t{data[at]} | std::uint32_t{data[at + 1]} << 8 | std::uint32_t{data[at + 2]} << 16 |
           std::uint32_t{data[at + 3]} << 24;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fileFd = ::memfd_create("firmware.bin", MFD_CLOEXEC);
    if (fileFd < 0) std::abort();
    filePath = "/proc/self/fd/" + std::to_string(fileFd);
    return 0;
}

// Inputs rarely state their own length, so half of them are given it: the
// first byte chooses, the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    kq::Bytes file(data + 1, data + size);
    if ((data[0] & 1) != 0 && file.size() >= 8)
        for (std::size_t i = 0; i < 4; ++i) file[4 + i] = static_cast<std::uint8_t>(file.size() >> (8 * i));

    const bool valid =
        file.size() >= kq::kFirmwareMinimumSize && littleEndianAt(file.data(), 4) == file.size();
    const auto checked = kq::checkFirmware(file);
    if (checked.has_value() != valid) std::abort();
    if (!checked && checked.error() != kq::MessageId{"PO_GSTR_INVALID_FIRMWARE"}) std::abort();

    // The same through the file and the frame streamed from it.
    if (::ftruncate(fileFd, 0) != 0 ||
        ::pwrite(fileFd, file.data(), file.size(), 0) != static_cast<ssize_t>(file.size()))
        std::abort();
    auto frame = kq::FirmwareFrame::open(filePath);
    if (frame.has_value() != valid) std::abort();
    if (!frame) {
        if (frame.error().message != kq::MessageId{"PO_GSTR_INVALID_FIRMWARE"}) std::abort();
        return 0;
    }
    if (frame->size() != file.size() + kq::kFirmwareFramePrefixSize) std::abort();
    kq::Bytes sent;
    for (;;) {
        const auto piece = frame->next();
        if (!piece) std::abort();
        if (piece->empty()) break;
        sent.insert(sent.end(), piece->begin(), piece->end());
    }
    const kq::Bytes prefix = kq::firmwareFramePrefix(static_cast<std::uint32_t>(file.size()));
    if (sent.size() != frame->size() || !std::equal(prefix.begin(), prefix.end(), sent.begin()) ||
        !std::equal(file.begin(), file.end(), sent.begin() + static_cast<std::ptrdiff_t>(prefix.size())))
        std::abort();
    return 0;
}
