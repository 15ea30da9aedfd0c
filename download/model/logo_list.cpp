/*
 * Keeps the logo paths in order, refusing an addition past kMaxLogos or an exact repeat.
 */
#include "download/model/logo_list.h"

#include <algorithm>

namespace kq {

LogoList::Added LogoList::add(const std::string& path) {
    // Fullness is checked before duplicates, so a full list answers ListFull even for a path it
    // already holds.
    if (paths_.size() >= kMaxLogos) return Added::ListFull;
    if (std::ranges::find(paths_, path) != paths_.end()) return Added::AlreadyListed;
    paths_.push_back(path);
    return Added::Yes;
}

bool LogoList::remove(std::size_t index) {
    if (index >= paths_.size()) return false;
    paths_.erase(paths_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

}  // namespace kq
