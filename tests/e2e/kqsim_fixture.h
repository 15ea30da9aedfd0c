#pragma once
// A kqsim process on a free loopback port, with its raw log, state file and
// output in a temporary directory. Stopped with SIGTERM at the end of the test,
// which must end it cleanly.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/kqtool_run.h"
#include "support/paths.h"
#include "support/process.h"

namespace kq::test {

class KqsimFixture : public ::testing::Test {
protected:
    // A `descriptorLimit` starts kqsim with that few file descriptors allowed.
    void startKqsim(std::vector<std::string> extra = {}, int descriptorLimit = 0) {
        std::vector<std::string> arguments{"--bind",  "127.0.0.1",         "--tcp-port",
                                           "0",       "--raw-log",         rawLog().string(),
                                           "--state", statePath().string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        std::filesystem::path program = binDir() / "kqsim";
        if (descriptorLimit > 0) {
            arguments.insert(arguments.begin(),
                             {"-c", "ulimit -n " + std::to_string(descriptorLimit) + " && exec \"$0\" \"$@\"",
                              program.string()});
            program = "/bin/sh";
        }
        sim_ = std::make_unique<ChildProcess>(program, arguments, dir_ / "sim.out", dir_ / "sim.err");
        ASSERT_TRUE(eventually([&] {
            return readFile(dir_ / "sim.err").find("listening on") != std::string::npos;
        })) << readFile(dir_ / "sim.err");
        const std::string err = readFile(dir_ / "sim.err");
        port_ = std::stoi(err.substr(err.rfind(':') + 1));
    }
    void SetUp() override { startKqsim(); }
    void TearDown() override {
        if (!sim_) return;
        sim_->signal(SIGTERM);
        EXPECT_EQ(sim_->wait(), 0) << "kqsim did not stop cleanly";
        sim_.reset();
    }

    std::string tcpTarget() const { return "tcp://127.0.0.1:" + std::to_string(port_); }
    std::filesystem::path rawLog() const { return dir_ / "raw.log"; }
    std::filesystem::path statePath() const { return dir_ / "state.json"; }
    std::string simOutput() const { return readFile(dir_ / "sim.out"); }
    std::string simErrors() const { return readFile(dir_ / "sim.err"); }

    // Sockets kqsim holds: its listener and every connection it accepted.
    int socketsHeld() const {
        int sockets = 0;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(procDir() / "fd", ec))
            if (std::filesystem::read_symlink(entry, ec).string().starts_with("socket:")) ++sockets;
        return sockets;
    }
    // The state letter of /proc/PID/stat: 'T' once a SIGSTOP has taken hold.
    char processState() const {
        const std::string stat = readFile(procDir() / "stat");
        const auto end = stat.rfind(')');
        return end == std::string::npos || end + 2 >= stat.size() ? '?' : stat[end + 2];
    }
    std::filesystem::path procDir() const { return "/proc/" + std::to_string(sim_->pid()); }

    TempDir dir_;
    int port_ = 0;
    std::unique_ptr<ChildProcess> sim_;
};

}  // namespace kq::test
