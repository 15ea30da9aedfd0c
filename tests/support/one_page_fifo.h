#pragma once
// A named pipe of one page standing in for a usblp node. The driver keeps one
// transfer in flight and reports the node writable only when that transfer is
// done; a pipe of one page likewise reports writable only once its reader has
// taken everything written so far. (A pty reports writable whenever it has
// room, so it cannot show a transfer still under way after the last write.)

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "connection/model/bytes.h"
#include "support/temp_dir.h"

namespace kq::test {

class OnePageFifo {
public:
    OnePageFifo() {
        const auto node = dir_ / "lp0";
        if (::mkfifo(node.c_str(), 0600) != 0) return;
        // Opened first, so the program's non-blocking open for writing finds a reader.
        reader_ = ::open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (reader_ >= 0 && ::fcntl(reader_, F_SETPIPE_SZ, static_cast<int>(::sysconf(_SC_PAGESIZE))) > 0)
            path_ = node.string();
    }
    ~OnePageFifo() { closeReader(); }
    OnePageFifo(const OnePageFifo&) = delete;
    OnePageFifo& operator=(const OnePageFifo&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

    // Bytes written and not yet taken by the reader.
    int unread() const {
        int n = -1;
        ::ioctl(reader_, FIONREAD, &n);
        return n;
    }

    // Takes `count` bytes in small pieces with a pause after each, as a slow printer would.
    Bytes drainSlowly(std::size_t count, std::size_t piece, std::chrono::milliseconds pause) const {
        Bytes out;
        Bytes buf(piece);
        while (out.size() < count) {
            pollfd p{reader_, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) break;
            const ssize_t n = ::read(reader_, buf.data(), std::min(piece, count - out.size()));
            if (n <= 0) break;
            out.insert(out.end(), buf.begin(), buf.begin() + n);
            std::this_thread::sleep_for(pause);
        }
        return out;
    }

    // The printer goes away with the data still unread.
    void closeReader() {
        if (reader_ >= 0) ::close(reader_);
        reader_ = -1;
    }

private:
    TempDir dir_;
    int reader_ = -1;
    std::string path_;
};

}  // namespace kq::test
