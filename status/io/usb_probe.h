#pragma once
// The USB printer 0FE6:811E as sysfs shows it (which driver serves its
// printer interface) and the udev rule that grants access to it. Reads only.

#include <filesystem>
#include <vector>

#include "status/model/doctor_facts.h"

namespace kq {

// Where udev reads its rules, the administrator's first.
inline const std::vector<std::filesystem::path> kUdevRuleDirs{"/etc/udev/rules.d", "/run/udev/rules.d",
                                                              "/usr/lib/udev/rules.d", "/lib/udev/rules.d"};

UsbFacts probeUsb(const std::filesystem::path& sys = "/sys",
                  const std::vector<std::filesystem::path>& ruleDirs = kUdevRuleDirs);

}  // namespace kq
