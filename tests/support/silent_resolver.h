#pragma once
// A name server that takes every query and never answers, for tests of how
// long a host-name lookup may take. The code under test runs in a child
// process with a private mount namespace, where /etc/resolv.conf names only
// that server: the rest of the machine keeps its own resolver. Needs root.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "support/temp_dir.h"

namespace kq::test {

class SilentResolver {
public:
    // Listens on UDP port 53 of a loopback address of its own (127.x.y.53,
    // chosen from the process id so parallel runs do not meet).
    SilentResolver() {
        const auto pid = static_cast<unsigned>(::getpid());
        address_ = "127." + std::to_string(64 + (pid >> 16) % 128) + "." + std::to_string((pid >> 8) % 256) +
                   "." + std::to_string(pid % 256 == 0 ? 1 : pid % 256);
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in bound{};
        bound.sin_family = AF_INET;
        bound.sin_port = htons(53);
        ::inet_pton(AF_INET, address_.c_str(), &bound.sin_addr);
        ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&bound), sizeof bound) == 0;
        // The resolver's longest wait: 30 s a try, five tries.
        std::ofstream(dir_ / "resolv.conf")
            << "nameserver " << address_ << "\noptions timeout:30 attempts:5\n";
    }
    ~SilentResolver() {
        if (fd_ >= 0) ::close(fd_);
    }
    SilentResolver(const SilentResolver&) = delete;
    SilentResolver& operator=(const SilentResolver&) = delete;

    bool ok() const { return ok_; }

    // Runs `body` in a child that resolves names through this server only;
    // its result is the child's exit status (kSetupFailed when the child
    // could not be set up), nullopt when it did not end within `limit` (it
    // is killed then).
    std::optional<int> run(const std::function<int()>& body, std::chrono::seconds limit) const {
        const std::string conf = (dir_ / "resolv.conf").string();
        const pid_t child = ::fork();
        if (child == 0) {
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount(conf.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0)
                ::_exit(kSetupFailed);
            ::_exit(body());
        }
        if (child < 0) return std::nullopt;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds{20});
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    static constexpr int kSetupFailed = 99;

private:
    TempDir dir_;
    std::string address_;
    int fd_ = -1;
    bool ok_ = false;
};

}  // namespace kq::test
