// Linux stand-ins for the two Windows services. The host (whatever plays the
// core driver) supplies them under their Windows names and signatures in its
// global symbol scope, as an executable exporting them (for example with
// -Wl,--export-dynamic-symbol) or a library it loaded with RTLD_GLOBAL:
//
//     extern "C" void SetLastError(std::uint32_t error);
//     extern "C" std::int32_t HeapFree(void* heap, std::uint32_t flags, void* block);
//
// The library looks them up once with dlsym(RTLD_DEFAULT), so it needs no
// export of its own to receive them. Without a host HeapFree nothing is
// freed; without a host SetLastError the value stays in the library's
// thread-local slot.

#include <dlfcn.h>

#include <cstdint>

#include "driverui/platform.h"

namespace kq::driverui::platform {
namespace {

using SetLastErrorFunction = void (*)(std::uint32_t);
using HeapFreeFunction = std::int32_t (*)(void*, std::uint32_t, void*);

thread_local std::uint32_t tLastError = 0;

template <typename Function>
Function hostFunction(const char* name) {
    // POSIX guarantees that a dlsym result converts to a function pointer.
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

SetLastErrorFunction hostSetLastError() {
    static const auto function = hostFunction<SetLastErrorFunction>("SetLastError");
    return function;
}

HeapFreeFunction hostHeapFree() {
    static const auto function = hostFunction<HeapFreeFunction>("HeapFree");
    return function;
}

}  // namespace

void setLastError(std::uint32_t error) {
    tLastError = error;
    if (const auto function = hostSetLastError()) function(error);
}

bool freeFromHeap(void* heap, void* block) {
    const auto function = hostHeapFree();
    return function != nullptr && function(heap, 0, block) != 0;
}

}  // namespace kq::driverui::platform
