#include "support/paths.h"

#include <cstdlib>

// The build-tree fallbacks are compiled into this file alone: as flags of
// every test they would differ between checkouts and defeat the shared
// compiler cache.
namespace kq::test {

std::filesystem::path binDir() {
    const char* dir = std::getenv("KQ_BIN_DIR");
    return dir ? std::filesystem::path{dir} : std::filesystem::path{KQ_BIN_DIR_DEFAULT};
}

std::filesystem::path sourceDir() {
    const char* dir = std::getenv("KQ_SOURCE_DIR");
    return dir ? std::filesystem::path{dir} : std::filesystem::path{KQ_SOURCE_DIR_DEFAULT};
}

}  // namespace kq::test
