#pragma once
// Turns a profile's steps into bytes through kqtool's own commands: each step
// is parsed as the command line it stands for and built by the same builder,
// so a profile accepts and refuses exactly what the commands do.

#include <expected>
#include <string>
#include <vector>

#include "connection/model/bytes.h"
#include "profiles/model/profile.h"

namespace kq::cli {

struct BuiltStep {
    std::string command;
    std::vector<Bytes> sends;
};

// Every step built, or the first refusal with its place in the file.
std::expected<std::vector<BuiltStep>, ProfileError> buildProfile(const Profile& profile);

}  // namespace kq::cli
