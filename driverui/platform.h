#pragma once
// The two operating-system services the plug-in needs: the calling thread's
// last-error value and freeing a block from the heap the core driver handed
// out. On Windows they are the system's own calls. On Linux the library keeps
// a thread-local last error and forwards to the host (see README.md).
//
// Plain fixed-width types only, so the Windows implementation can include the
// system headers without meeting the plug-in's own ABI names.

#include <cstdint>

namespace kq::driverui::platform {

void setLastError(std::uint32_t error);

// Frees `block` from `heap`; true when it was freed.
bool freeFromHeap(void* heap, void* block);

}  // namespace kq::driverui::platform
