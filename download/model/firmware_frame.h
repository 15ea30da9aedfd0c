#pragma once
// Firmware files and the frame that carries one to the printer.
//
// A firmware file states its own length in bytes 4 to 7, least significant
// byte first, and has at least 259 bytes; nothing else of it is examined. The
// frame is 1F 75, the file's length N in four bytes, most significant first,
// then the N bytes of the file unchanged.

#include <cstdint>
#include <expected>

#include "catalog/message_id.h"
#include "connection/model/bytes.h"

namespace kq {

inline constexpr std::size_t kFirmwareMinimumSize = 259;
inline constexpr std::size_t kFirmwareFramePrefixSize = 6;
// The frame states the length in four bytes.
inline constexpr std::uint64_t kFirmwareMaximumSize = 0xFFFF'FFFF;

// Checks a file from its length and its first bytes (at least the first
// kFirmwareMinimumSize of them, or all of a shorter file). Refusals: "Invalid
// Firmware" for a short file or a length field that disagrees, and a message
// of its own for a file too long for the frame.
std::expected<void, MessageId> checkFirmwareHeader(ByteView head, std::uint64_t fileLength);

// The same for a whole file in memory.
std::expected<void, MessageId> checkFirmware(ByteView file);

// The six bytes in front of the file: 1F 75 and N, most significant byte first.
Bytes firmwareFramePrefix(std::uint32_t fileLength);

}  // namespace kq
