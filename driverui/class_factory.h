#pragma once
// The class factory that makes plug-in objects.

#include "driverui/oem_abi.h"

namespace kq::driverui {

// A new class factory holding one reference, or nullptr when memory runs out.
IClassFactory* createClassFactory();

}  // namespace kq::driverui
