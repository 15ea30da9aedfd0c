#pragma once
// What the doctor reads about a device node: its owner, group and mode,
// whether this user may write to it and through which group, and which
// other processes hold it open (from /proc/*/fd). Reads only.

#include <filesystem>
#include <string>

#include "status/model/doctor_facts.h"

namespace kq {

NodeFacts probeNode(const std::string& path);

// Processes other than this one with `path` open, found under `proc`.
HolderFacts probeHolders(const std::string& path, const std::filesystem::path& proc = "/proc");

}  // namespace kq
