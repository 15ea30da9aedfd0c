/*
 * runProgram creates a TempDir and starts a ChildProcess whose stdout and stderr are redirected to
 * the files "out" and "err" in that directory. It waits for the child, then reads both files back
 * before the directory is removed. ChildProcess owns its process id: wait reaps the child and
 * resets the id to -1, and the destructor kills and reaps any child not yet waited for, so a test
 * that throws leaves no running process behind. eventually is for tests that keep a child running
 * and poll for its effects.
 */
#pragma once
// Runs the built programs (kqtool, kqsim) from tests: their output goes to
// files the test reads; extra environment entries override the inherited ones.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

// The inherited environment, copied entry by entry by ChildProcess's constructor before the
// overrides are applied.
extern char** environ;

namespace kq::test {

// Binary mode keeps the bytes exactly as the program wrote them; a file that cannot be opened
// yields an empty string.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ChildProcess {
public:
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                 const std::filesystem::path& stdoutFile, const std::filesystem::path& stderrFile,
                 const std::vector<std::string>& environment = {}) {
        std::vector<std::string> argv{program.string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        // argp points into the strings held by argv, so argv must live until posix_spawn has
        // returned; the list ends with the nullptr that exec expects.
        std::vector<char*> argp;
        for (auto& a : argv) argp.push_back(a.data());
        argp.push_back(nullptr);

        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry{*e};
            bool overridden = false;
            for (const auto& o : environment)
                if (entry.substr(0, entry.find('=') + 1) == o.substr(0, o.find('=') + 1)) overridden = true;
            if (!overridden) env.push_back(entry);
        }
        // The overrides go after the kept inherited entries, so each name appears once.
        env.insert(env.end(), environment.begin(), environment.end());
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Stdin is /dev/null, so a program that reads input sees end of file at once; stdout and
        // stderr are truncated on each start.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The program path is used as given, without a PATH search, and posix_spawn reports
        // failure through its return value rather than errno.
        const int rc = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argp.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) throw std::runtime_error("cannot start " + program.string());
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            wait();
        }
    }

    void signal(int number) const { ::kill(pid_, number); }
    pid_t pid() const { return pid_; }
    // The exit status, or 128 + the signal that ended it.
    int wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        // For example, exit(3) gives 3 and a death by SIGTERM (15) gives 143.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid_ = -1;
};

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

// Runs a program to its end.
inline RunResult runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& environment = {}) {
    TempDir dir;
    // The child's output files live in dir, which is removed only after both have been read.
    ChildProcess child(program, arguments, dir / "out", dir / "err", environment);
    const int status = child.wait();
    return {status, readFile(dir / "out"), readFile(dir / "err")};
}

// Waits until `predicate` holds, up to `limit`; gives its last value.
template <typename Predicate>
bool eventually(Predicate predicate, std::chrono::milliseconds limit = std::chrono::seconds{10}) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!predicate()) {
        // The predicate is checked once more after the deadline, so a condition that became true
        // during the last sleep still counts as met.
        if (std::chrono::steady_clock::now() > deadline) return predicate();
        std::this_thread::sleep_for(std::chrono::milliseconds{10});
    }
    return true;
}

}  // namespace kq::test
