#pragma once
// A pseudo-terminal standing in for a serial or parallel port: the program
// opens `path()` (the slave side) like a device, the test reads what arrived
// on the master side and can read the slave's line settings back.

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "connection/model/bytes.h"
#include "support/read_arrived.h"

namespace kq::test {

class PtyPair {
public:
    PtyPair() {
        if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) == 0) path_ = ::ttyname(slave_);
    }
    ~PtyPair() {
        closeMaster();
        if (slave_ >= 0) ::close(slave_);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    int master() const { return master_; }
    // The test's own descriptor of the port, kept open so the line settings
    // stay readable between the program's opens.
    int slave() const { return slave_; }

    // No output processing, so what a program writes arrives unchanged.
    void makeRaw() const {
        termios t{};
        ::tcgetattr(slave_, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(slave_, TCSANOW, &t);
    }

    // The port disappears: further writes to it fail with EIO.
    void closeMaster() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }

    // Reads until `count` bytes arrived or nothing came for `quiet`.
    Bytes read(std::size_t count, std::chrono::milliseconds quiet = std::chrono::milliseconds{2000}) const {
        return readArrived(master_, count, quiet);
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

}  // namespace kq::test
