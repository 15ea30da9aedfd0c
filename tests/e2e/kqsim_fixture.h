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
    void startKqsim(std::vector<std::string> extra = {}) {
        std::vector<std::string> arguments{"--bind",  "127.0.0.1",         "--tcp-port",
                                           "0",       "--raw-log",         rawLog().string(),
                                           "--state", statePath().string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        sim_ =
            std::make_unique<ChildProcess>(binDir() / "kqsim", arguments, dir_ / "sim.out", dir_ / "sim.err");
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

    TempDir dir_;
    int port_ = 0;
    std::unique_ptr<ChildProcess> sim_;
};

}  // namespace kq::test
