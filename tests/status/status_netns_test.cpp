// `kqtool status --discovered`: the fleet a search finds, in a network of the
// test's own (two namespaces joined by a veth pair), so no search leaves the
// machine.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "support/netns_pair.h"
#include "support/paths.h"
#include "support/prerequisite.h"
#include "support/process.h"

namespace kq::test {
namespace {

// Each test builds its own pair of namespaces: kqsim instances live on the shop side, and kqtool
// runs on the desk side. The test is skipped without root and ip netns.
class StatusNetns : public ::testing::Test {
protected:
    void SetUp() override {
        KQ_REQUIRE(NetnsPair::available(), "root and iproute2 (ip netns) for a network of the test's own");
        net_ = std::make_unique<NetnsPair>(std::vector<int>{2, 3});
    }
    // Each simulator must exit 0 on SIGTERM. They are stopped and cleared before net_ is reset, so
    // no process outlives its namespace.
    void TearDown() override {
        for (auto& sim : sims_) {
            sim->signal(SIGTERM);
            EXPECT_EQ(sim->wait(), 0) << "kqsim did not stop cleanly";
        }
        sims_.clear();
        net_.reset();
    }

    void startPrinter(int host, std::vector<std::string> state) {
        const std::string name = "sim" + std::to_string(host);
        // Each sim binds to its own shop address, so the targets found by the search can be told
        // apart.
        std::vector<std::string> arguments{"--bind", NetnsPair::shopAddress(host), "--discovery"};
        arguments.insert(arguments.end(), state.begin(), state.end());
        sims_.push_back(std::make_unique<ChildProcess>(
            NetnsPair::kIp, NetnsPair::inside(net_->shop(), binDir() / "kqsim", arguments),
            dir_ / (name + ".out"), dir_ / (name + ".err")));
        // Waits until the sim logs "listening on", so a search cannot run before it answers. A
        // failing ASSERT here only returns from startPrinter; the test then goes on.
        ASSERT_TRUE(eventually([&] {
            return readFile(dir_ / (name + ".err")).find("listening on") != std::string::npos;
        })) << readFile(dir_ / (name + ".err"));
    }

    // LC_ALL=C.UTF-8 with an empty LANGUAGE keeps messages untranslated, so the error text can be
    // compared exactly.
    RunResult kqtoolAtDesk(const std::vector<std::string>& arguments) const {
        return runProgram(NetnsPair::kIp, NetnsPair::inside(net_->desk(), binDir() / "kqtool", arguments),
                          {"LC_ALL=C.UTF-8", "LANGUAGE="});
    }

    TempDir dir_;
    std::unique_ptr<NetnsPair> net_;
    std::vector<std::unique_ptr<ChildProcess>> sims_;
};

TEST_F(StatusNetns, EveryPrinterFoundGetsItsRow) {
    startPrinter(2, {});
    startPrinter(3, {"--paper", "out"});
    // Shared by both runs: search from the desk address and wait one second for answers.
    const std::vector<std::string> search{
        "status", "--discovered", "--from", NetnsPair::kDeskAddress, "--wait", "1"};

    auto arguments = search;
    arguments.push_back("--json");
    const auto run = kqtoolAtDesk(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& row : QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).array())
        rows.emplace_back(row.toObject()["target"].toString().toStdString(),
                          row.toObject()["paper"].toString().toStdString());
    std::ranges::sort(rows);  // the printers answer in no fixed order
    // The idle sim reads "ok" and the paper-out sim reads "out".
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::string>>{{"tcp://10.213.7.2", "ok"},
                                                                      {"tcp://10.213.7.3", "out"}}))
        << run.out;

    arguments = search;
    arguments.push_back("--require-ready");
    // Both printers are read, so nothing makes the exit 3; the paper-out sim makes --require-ready
    // exit 4.
    EXPECT_EQ(kqtoolAtDesk(arguments).status, 4);
}

TEST_F(StatusNetns, NoPrinterAnsweringReadsNoStatus) {
    // No simulator is started, so the 0.3 s search finds nothing; this is exit 3 with its own
    // message, not an empty fleet.
    const auto run =
        kqtoolAtDesk({"status", "--discovered", "--from", NetnsPair::kDeskAddress, "--wait", "0.3"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "kqtool: no printer answered\n");
}

}  // namespace
}  // namespace kq::test
