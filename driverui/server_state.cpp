/*
 * Keeps atomic counts of live plug-in objects and held locks; canUnloadNow returns S_OK only when
 * separate reads of both give zero.
 */
#include "driverui/server_state.h"

#include <atomic>

namespace kq::driverui::server {
namespace {

std::atomic<LONG> gLiveObjects{0};
std::atomic<LONG> gLocks{0};

}  // namespace

void objectCreated() {
    gLiveObjects.fetch_add(1);
}
void objectDestroyed() {
    gLiveObjects.fetch_sub(1);
}
void lock() {
    gLocks.fetch_add(1);
}
void unlock() {
    gLocks.fetch_sub(1);
}

HRESULT canUnloadNow() {
    return gLiveObjects.load() == 0 && gLocks.load() == 0 ? S_OK : S_FALSE;
}

}  // namespace kq::driverui::server
