#pragma once
// Writes a profile in the shape its reader takes: `printers` when there are
// any, then `settings`, one item per step: the bare command, the command
// with its argument (a list for several), or the command with a map of its
// options, in step order. Reading the text back gives the same steps.

#include <string>

#include "profiles/model/profile.h"

namespace kq {

// `comment` (may be empty) goes on the first line as a YAML comment.
std::string profileText(const Profile& profile, const std::string& comment = {});

}  // namespace kq
