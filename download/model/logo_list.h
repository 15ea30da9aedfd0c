#pragma once
// The logo files chosen for one download: in the order they were added, each
// path once (compared exactly), at most as many as the printer keeps.

#include <cstddef>
#include <string>
#include <vector>

#include "download/model/logo_commands.h"

namespace kq {

class LogoList {
public:
    enum class Added { Yes, AlreadyListed, ListFull };

    Added add(const std::string& path);
    // False when there is no entry at `index`.
    bool remove(std::size_t index);

    const std::vector<std::string>& paths() const { return paths_; }
    bool empty() const { return paths_.empty(); }
    std::size_t size() const { return paths_.size(); }

private:
    std::vector<std::string> paths_;
};

}  // namespace kq
