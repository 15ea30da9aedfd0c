// Runs the Windows test host (driverui_win_host.exe) against MZ512UI.dll
// under Wine: the DLL as the real loader, calling conventions, last error and
// heap see it. The host prints each failed check and exits non-zero.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/prerequisite.h"

// POSIX declares `environ` in no header; `run` copies it so the child inherits the parent's
// environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Creating a fresh prefix takes seconds; a hung Wine must not hang the suite.
constexpr auto kWineTimeout = std::chrono::minutes(4);

// Returns the first executable candidate: wine64 in each PATH directory in order, then the fixed
// wine64 path, then wine in each PATH directory; an empty path means none was found. An empty PATH
// entry gives a bare name, checked against the current directory.
fs::path findWine() {
    std::vector<fs::path> candidates;
    const auto onPath = [&candidates](const char* name) {
        if (const char* path = std::getenv("PATH")) {
            std::stringstream dirs(path);
            for (std::string dir; std::getline(dirs, dir, ':');) candidates.push_back(fs::path(dir) / name);
        }
    };
    onPath("wine64");
    candidates.emplace_back("/usr/lib/wine/wine64");
    onPath("wine");
    for (const auto& candidate : candidates) {
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// "Z:\..." names the Unix path on Wine's default drive mapping.
std::string windowsPath(const fs::path& path) {
    // Example: /tmp/build/MZ512UI.dll becomes Z:\tmp\build\MZ512UI.dll.
    std::string result = "Z:" + fs::absolute(path).string();
    for (char& c : result) {
        if (c == '/') c = '\\';
    }
    return result;
}

// `exitCode` stays -1 when the program could not start, timed out or was ended by a signal.
struct RunResult {
    int exitCode = -1;
    bool timedOut = false;
    std::string output;
};

RunResult run(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment,
              const fs::path& outputFile) {
    // The extra entries come before the inherited ones. The strings are copied into local vectors
    // because the spawn call takes non-const `char*`; these vectors must outlive `posix_spawn`.
    std::vector<std::string> environment(extraEnvironment);
    for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args(argv);
    std::vector<char*> argp;
    for (auto& a : args) argp.push_back(a.data());
    argp.push_back(nullptr);

    // Output goes to a file: Wine's server outlives the program and would
    // keep a pipe open.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // stdin reads /dev/null, stdout truncates the output file, and stderr is made a copy of
    // stdout, so both streams land in the one file in the order they are written.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    RunResult result;
    // `posix_spawn`, unlike `posix_spawnp`, does not search PATH, so `argp[0]` must be a usable
    // path, which `findWine` returns.
    const int spawned = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // A spawn failure is reported through the return value; the output then holds only this
    // message, and `exitCode` stays -1.
    if (spawned != 0) {
        result.output = "cannot start " + args[0];
        return result;
    }

    const auto deadline = std::chrono::steady_clock::now() + kWineTimeout;
    int status = 0;
    // Polls every 50 ms with WNOHANG instead of blocking, so the deadline can be checked. On
    // timeout the child is killed and reaped with a blocking wait.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    // Read after the child has ended, whatever the outcome, so even a killed run shows what it
    // printed.
    std::ifstream in(outputFile);
    result.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return result;
}

TEST(DriverUiOnWindows, TestHostPassesUnderWine) {
    // These macros fix the paths at compile time; when the DLL path is empty or either file is
    // missing, KQ_REQUIRE receives the description of what is needed to build them.
    const fs::path dll = KQ_DRIVERUI_DLL;
    const fs::path host = KQ_DRIVERUI_WIN_HOST;
    KQ_REQUIRE(
        !dll.empty() && fs::exists(dll) && fs::exists(host),
        "MinGW-w64 cross compiler (g++-mingw-w64-x86-64-posix) to build MZ512UI.dll and its test host");
    const fs::path wine = findWine();
    KQ_REQUIRE(!wine.empty(), "wine64 or wine");

    // The prefix directory is created up front and reused across runs, and the log is written
    // beside it, in its parent directory.
    const fs::path prefix = KQ_DRIVERUI_WINEPREFIX;
    fs::create_directories(prefix);
    // The command line is wine, then the host executable, then the DLL as a Windows path, so the
    // host can name it inside Wine.
    const RunResult result = run({wine.string(), host.string(), windowsPath(dll)},
                                 {"WINEPREFIX=" + prefix.string(), "WINEDEBUG=-all",
                                  // No Mono or Gecko installer for a console program.
                                  "WINEDLLOVERRIDES=mscoree,mshtml="},
                                 fs::path(KQ_DRIVERUI_WINEPREFIX).parent_path() / "driverui_win_host.log");

    // Each check prints the whole log, so a failing run shows the host's own report of which
    // checks failed.
    EXPECT_FALSE(result.timedOut) << result.output;
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("PASSED"), std::string::npos) << result.output;
}

}  // namespace
