#pragma once
// The IPrintOemUI object the core driver talks to.

#include "driverui/oem_abi.h"

namespace kq::driverui {

// A new plug-in object holding one reference, or nullptr when memory runs out.
IPrintOemUI* createPluginObject();

}  // namespace kq::driverui
