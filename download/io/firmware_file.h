#pragma once
// A firmware file on its way to the printer: checked, then streamed from the
// disk behind the frame's prefix, so a file of any size is never held in
// memory.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

#include "catalog/message_id.h"
#include "connection/io/fd_io.h"
#include "connection/model/payload.h"

namespace kq {

struct FirmwareRefusal {
    MessageId message;
    std::string detail;  // names the file, and the system's reason where there is one
};

// The frame for one firmware file, read from the file as the channel takes it.
class FirmwareFrame final : public Payload {
public:
    // Opens and checks the file: it must be a readable regular file whose
    // length field matches, and every byte of it must read. The check and
    // the frame use the same opened file.
    static std::expected<FirmwareFrame, FirmwareRefusal> open(const std::filesystem::path& path);

    std::uint32_t fileLength() const { return fileLength_; }
    std::uint64_t size() const override;
    // The prefix, then the file in pieces. A read that fails, or a file that
    // became shorter since the check, gives "Invalid Firmware" with the reason.
    std::expected<ByteView, Outcome> next() override;

private:
    FirmwareFrame(UniqueFd fd, std::string name, std::uint32_t length);

    UniqueFd fd_;
    std::string name_;
    std::uint32_t fileLength_;
    Bytes prefix_;
    bool prefixGiven_ = false;
    std::uint64_t fileBytesGiven_ = 0;
    // The file is read ahead in blocks and handed out in pieces; bytes
    // [bufferAt_, bufferEnd_) of the buffer are read and not yet given.
    Bytes buffer_;
    std::size_t bufferAt_ = 0;
    std::size_t bufferEnd_ = 0;
};

}  // namespace kq
