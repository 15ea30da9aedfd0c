#pragma once
// Reads a profile's YAML text into steps. Only the shape is checked here
// (a settings list of one-command maps, scalars where words belong, no option
// twice); whether a command and its options exist and hold good values is for
// the commands themselves to say.

#include <expected>
#include <string>
#include <string_view>

#include "profiles/model/profile.h"

namespace kq {

std::expected<Profile, ProfileError> readProfile(std::string_view yamlText);

// "FILE:LINE:COLUMN: message", as compilers and editors show places.
std::string profileErrorText(const std::string& file, const ProfileError& error);

}  // namespace kq
