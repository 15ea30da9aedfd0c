#pragma once
// Runs a piece of work in a child process that may use only so much CPU time,
// so a test of "this stays linear" fails on a runaway instead of hanging the
// suite. The limit is CPU time, not wall time, so a busy machine does not
// make it tighter; it guards, it measures nothing.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <thread>

namespace kq::test {

// The work's exit code, or nullopt when it had used `cpuLimit` of CPU time
// (or ten times that in wall time) without ending; it is killed then.
template <typename Work>
std::optional<int> finishesWithin(std::chrono::seconds cpuLimit, Work work) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        const auto seconds = static_cast<rlim_t>(cpuLimit.count());
        const rlimit cpu{seconds, seconds + 1};
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CPU, &cpu);
        ::setrlimit(RLIMIT_CORE, &noCore);
        int code = 125;
        try {
            code = work();
        } catch (...) {
        }
        ::_exit(code);
    }
    const auto deadline = std::chrono::steady_clock::now() + 10 * cpuLimit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds{10});
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU) return std::nullopt;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace kq::test
