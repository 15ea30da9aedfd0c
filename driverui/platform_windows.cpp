// The real system calls.

#include <windows.h>

#include <cstdint>

#include "driverui/platform.h"

namespace kq::driverui::platform {

void setLastError(std::uint32_t error) {
    ::SetLastError(error);
}

bool freeFromHeap(void* heap, void* block) {
    // HeapFree returns nonzero on success, which becomes true; no flags are passed.
    return ::HeapFree(heap, 0, block) != FALSE;
}

}  // namespace kq::driverui::platform
