#pragma once
// Where the built programs and the source tree are, as ctest passes them.

#include <cstdlib>
#include <filesystem>

namespace kq::test {

inline std::filesystem::path binDir() {
    const char* dir = std::getenv("KQ_BIN_DIR");
    return dir ? std::filesystem::path{dir} : std::filesystem::path{KQ_BIN_DIR_DEFAULT};
}

inline std::filesystem::path sourceDir() {
    const char* dir = std::getenv("KQ_SOURCE_DIR");
    return dir ? std::filesystem::path{dir} : std::filesystem::path{KQ_SOURCE_DIR_DEFAULT};
}

}  // namespace kq::test
