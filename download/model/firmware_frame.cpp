/*
 * Validates a firmware file by its size and by the little-endian length in bytes 4 to 7, and
 * builds the big-endian length prefix that goes in front of it in the frame.
 */
#include "download/model/firmware_frame.h"

#include <algorithm>

namespace kq {

std::expected<void, MessageId> checkFirmwareHeader(ByteView head, std::uint64_t fileLength) {
    // The size limit is tested first, so an oversized file gets its own message rather than being
    // called invalid.
    if (fileLength > kFirmwareMaximumSize) return std::unexpected(MessageId{"PO_GSTR_FIRMWARE_TOO_LARGE"});
    if (fileLength < kFirmwareMinimumSize || head.size() < kFirmwareMinimumSize)
        return std::unexpected(MessageId{"PO_GSTR_INVALID_FIRMWARE"});
    // Bytes 03 01 00 00 at offsets 4 to 7 state a length of 259.
    const std::uint32_t stated = std::uint32_t{head[4]} | std::uint32_t{head[5]} << 8 |
                                 std::uint32_t{head[6]} << 16 | std::uint32_t{head[7]} << 24;
    if (stated != fileLength) return std::unexpected(MessageId{"PO_GSTR_INVALID_FIRMWARE"});
    return {};
}

std::expected<void, MessageId> checkFirmware(ByteView file) {
    return checkFirmwareHeader(file.first(std::min(file.size(), kFirmwareMinimumSize)), file.size());
}

Bytes firmwareFramePrefix(std::uint32_t fileLength) {
    // A length of 0x00012345 gives 1F 75 00 01 23 45.
    return {0x1F,
            0x75,
            static_cast<std::uint8_t>(fileLength >> 24),
            static_cast<std::uint8_t>(fileLength >> 16),
            static_cast<std::uint8_t>(fileLength >> 8),
            static_cast<std::uint8_t>(fileLength)};
}

}  // namespace kq
