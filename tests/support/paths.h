#pragma once
// Where the built programs and the source tree are, as ctest passes them.

#include <filesystem>

namespace kq::test {

std::filesystem::path binDir();
std::filesystem::path sourceDir();

}  // namespace kq::test
