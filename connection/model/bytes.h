#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kq {

// A command as it travels to the printer.
using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

}  // namespace kq
