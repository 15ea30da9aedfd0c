#pragma once
// The services a Linux host offers the plug-in under their Windows names
// (the test executable exports them): a per-thread last error and a HeapFree
// that records what it is asked to free.

#include <cstdint>
#include <vector>

namespace kq::driverui::test {

struct FreedBlock {
    void* heap;
    std::uint32_t flags;
    void* block;
    bool operator==(const FreedBlock&) const = default;
};

std::uint32_t hostLastError();
void setHostLastError(std::uint32_t error);

// Blocks that HeapFree was asked to free since the last call; clears the record.
std::vector<FreedBlock> takeFreedBlocks();

}  // namespace kq::driverui::test
