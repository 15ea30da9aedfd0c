#pragma once
// Reads what a program wrote to the other side of a device: up to `count`
// bytes, stopping early once nothing more arrives for `quiet`.

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "connection/model/bytes.h"

namespace kq::test {

inline Bytes readArrived(int fd, std::size_t count,
                         std::chrono::milliseconds quiet = std::chrono::milliseconds{2000}) {
    Bytes out;
    while (out.size() < count) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(quiet.count())) <= 0) break;
        std::uint8_t buf[4096];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    return out;
}

}  // namespace kq::test
