/*
 * mkdtemp replaces the XXXXXX with a unique suffix and creates the directory. If that fails, the
 * path stays empty and the destructor removes nothing. Errors from remove_all go into ec, so
 * destruction never throws.
 */
#pragma once
// A fresh directory under $TMPDIR, removed with everything in it at the end.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace kq::test {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kq-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& sub) const { return path_ / sub; }

private:
    std::filesystem::path path_;
};

}  // namespace kq::test
