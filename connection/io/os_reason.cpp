#include "connection/io/os_reason.h"

#include <cerrno>
#include <cstring>

namespace kq {

std::string osReason(int err, std::string_view group) {
    std::string reason = std::strerror(err);  // glibc's table is thread-safe to read
    if (err == EACCES && !group.empty()) {
        reason += " (join the group ";
        reason += group;
        reason += ")";
    }
    return reason;
}

}  // namespace kq
