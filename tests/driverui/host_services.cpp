#include "host_services.h"

#include <cstdlib>
#include <mutex>
#include <utility>

namespace kq::driverui::test {
namespace {

thread_local std::uint32_t tLastError = 0;
std::mutex gMutex;
std::vector<FreedBlock> gFreed;

}  // namespace

std::uint32_t hostLastError() {
    return tLastError;
}
void setHostLastError(std::uint32_t error) {
    tLastError = error;
}

std::vector<FreedBlock> takeFreedBlocks() {
    const std::lock_guard lock(gMutex);
    return std::exchange(gFreed, {});
}

}  // namespace kq::driverui::test

// Looked up by the plug-in with dlsym(RTLD_DEFAULT); the test links with
// --export-dynamic-symbol for both. Blocks come from malloc in the tests.
extern "C" void SetLastError(std::uint32_t error) {
    kq::driverui::test::setHostLastError(error);
}

extern "C" std::int32_t HeapFree(void* heap, std::uint32_t flags, void* block) {
    {
        const std::lock_guard lock(kq::driverui::test::gMutex);
        kq::driverui::test::gFreed.push_back({heap, flags, block});
    }
    std::free(block);
    return 1;
}
