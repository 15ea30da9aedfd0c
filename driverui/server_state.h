#pragma once
// Library-wide counts that decide whether the library may be unloaded: live
// plug-in objects and server locks. Calls may come from any thread, so both
// are atomic.

#include "driverui/oem_abi.h"

namespace kq::driverui::server {

void objectCreated();
void objectDestroyed();
void lock();
void unlock();

// S_OK when no plug-in object is alive and no lock is held, else S_FALSE.
HRESULT canUnloadNow();

}  // namespace kq::driverui::server
