#pragma once
// --help and --version of the desktop program. They are answered before Qt
// starts, so they need no display: help2man and scripts ask them on machines
// without one.

#include <optional>
#include <span>

namespace kq {

// The exit status when the arguments ask for help or the version (printed on
// stdout); nothing when the window should open. Every other argument is left
// to Qt (-platform, -style, ...).
std::optional<int> answerInformationOptions(std::span<char* const> arguments);

}  // namespace kq
