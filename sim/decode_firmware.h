#pragma once
// The firmware frame: 1F 75, the length N (most significant byte first), N
// bytes. A frame of any size is only counted: the simulator takes a frame
// that opens a delivery straight off the wire, without keeping its bytes.

#include <cstdint>
#include <string>

#include "sim/printer_state.h"

namespace kq::sim {

inline constexpr std::size_t kFirmwarePrefixSize = 6;

// The length a frame prefix announces.
std::uint32_t announcedFirmwareLength(ByteView prefix);

// Records a frame in the state ("firmware": announced, received, complete)
// and gives its line.
std::string recordFirmware(PrinterState& state, std::uint64_t announced, std::uint64_t received);

}  // namespace kq::sim
