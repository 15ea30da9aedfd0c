// Discovery end to end on a network of the test's own: simulated printers
// (kqsim --discovery) in one network namespace, kqtool in the other, joined
// by a veth pair. No broadcast leaves these namespaces.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <fstream>
#include <memory>

#include "connection/model/bytes.h"
#include "netprinters/model/discovery_protocol.h"
#include "support/kqtool_run.h"
#include "support/netns_pair.h"
#include "support/prerequisite.h"

namespace kq::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kSocat = "/usr/bin/socat";

class DiscoveryNetns : public ::testing::Test {
protected:
    void SetUp() override {
        KQ_REQUIRE(NetnsPair::available(), "root and iproute2 (ip netns) for a network of the test's own");
        KQ_REQUIRE(std::filesystem::exists(kSocat), "socat, to send hand-made replies");
        net_ = std::make_unique<NetnsPair>(std::vector<int>{2, 3, 4});
    }
    void TearDown() override {
        for (auto& sim : sims_) {
            sim->signal(SIGTERM);
            EXPECT_EQ(sim->wait(), 0) << "kqsim did not stop cleanly";
        }
        sims_.clear();
        net_.reset();
    }

    // A simulated printer in the shop answering searches at 10.213.7.`host`.
    void startPrinter(int host, std::vector<std::string> extra = {}) {
        const std::string name = "sim" + std::to_string(sims_.size());
        std::vector<std::string> arguments{"--bind", NetnsPair::shopAddress(host), "--discovery", "--state",
                                           (dir_ / (name + ".json")).string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        sims_.push_back(std::make_unique<ChildProcess>(
            NetnsPair::kIp, NetnsPair::inside(net_->shop(), binDir() / "kqsim", arguments),
            dir_ / (name + ".out"), dir_ / (name + ".err")));
        ASSERT_TRUE(eventually([&] {
            return readFile(dir_ / (name + ".err")).find("listening on") != std::string::npos;
        })) << readFile(dir_ / (name + ".err"));
    }
    std::string printerOutput(std::size_t index) const {
        return readFile(dir_ / ("sim" + std::to_string(index) + ".out"));
    }
    QJsonObject printerState(std::size_t index) const {
        return QJsonDocument::fromJson(
                   QByteArray::fromStdString(readFile(dir_ / ("sim" + std::to_string(index) + ".json"))))
            .object();
    }

    RunResult kqtoolAtDesk(const std::vector<std::string>& arguments) const {
        return runProgram(NetnsPair::kIp, NetnsPair::inside(net_->desk(), binDir() / "kqtool", arguments),
                          {"LC_ALL=C.UTF-8", "LANGUAGE="});
    }

    // The printers of a `discover --json` run, as "mac ip mask gateway", sorted
    // (separate processes answer in no fixed order).
    static std::vector<std::string> listed(const RunResult& run) {
        std::vector<std::string> rows;
        for (const auto& entry : QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).array()) {
            const QJsonObject p = entry.toObject();
            rows.push_back((p["mac"].toString() + " " + p["ip"].toString() + " " + p["mask"].toString() +
                            " " + p["gateway"].toString())
                               .toStdString());
        }
        std::ranges::sort(rows);
        return rows;
    }

    // Sends `datagram` from 10.213.7.`host` in the shop to the desk's reply port.
    void sendFromShop(int host, const Bytes& datagram) {
        const auto file = dir_ / "datagram";
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(datagram.data()),
                   static_cast<std::streamsize>(datagram.size()));
        const auto run = runProgram(NetnsPair::kIp,
                                    NetnsPair::inside(net_->shop(), kSocat,
                                                      {"-u", "FILE:" + file.string(),
                                                       "UDP4-SENDTO:" + std::string{NetnsPair::kDeskAddress} +
                                                           ":6001,bind=" + NetnsPair::shopAddress(host)}));
        ASSERT_EQ(run.status, 0) << run.err;
    }

    // True once something listens on the desk's reply port.
    bool deskListens() const {
        const auto sockets = runProgram(
            NetnsPair::kIp, NetnsPair::inside(net_->desk(), "/usr/bin/ss", {"-Hnlu", "sport = :6001"}));
        return sockets.out.find(":6001") != std::string::npos;
    }

    TempDir dir_;
    std::unique_ptr<NetnsPair> net_;
    std::vector<std::unique_ptr<ChildProcess>> sims_;
};

TEST_F(DiscoveryNetns, SearchListsEveryAnswerInTheRecordButNoMalformedOne) {
    startPrinter(2, {"--mac", "00:1B:2C:3D:4E:5F", "--mask", "255.255.0.0", "--gateway", "10.213.7.254"});
    startPrinter(3);
    // A second answer from the same printer (its twin shares address and MAC).
    startPrinter(3, {"--tcp-port", "0"});

    ChildProcess search(
        NetnsPair::kIp,
        NetnsPair::inside(net_->desk(), binDir() / "kqtool",
                          {"discover", "--from", NetnsPair::kDeskAddress, "--wait", "3", "--json"}),
        dir_ / "search.out", dir_ / "search.err", {"LC_ALL=C.UTF-8", "LANGUAGE="});
    ASSERT_TRUE(eventually([&] { return deskListens(); }, 5s)) << readFile(dir_ / "search.err");
    // While it listens: a keyword after the first zero byte, one too long,
    // then a well-formed reply whose bytes 13 to 16 name another address.
    sendFromShop(4, Bytes{'x', 0, 'V', 'N', 'F', 'O', 'U', 'N', 'D', 1, 2, 3, 4, 5, 6});
    Bytes tooLong = discoveryReply({0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}, {1, 1, 1, 1}, {}, {});
    tooLong.resize(kMaxDiscoveryReply + 1, ' ');
    sendFromShop(4, tooLong);
    sendFromShop(4, discoveryReply({0, 0, 0, 0, 0, 4}, {192, 0, 2, 99}, {255, 255, 255, 0}, {10, 213, 7, 1}));
    ASSERT_EQ(search.wait(), 0) << readFile(dir_ / "search.err");

    const RunResult run{0, readFile(dir_ / "search.out"), readFile(dir_ / "search.err")};
    EXPECT_EQ(listed(run), (std::vector<std::string>{
                               "00:00:00:00:00:04 10.213.7.4 255.255.255.0 10.213.7.1",
                               "00:1B:2C:3D:4E:5F 10.213.7.2 255.255.0.0 10.213.7.254",
                               "02:00:0A:D5:07:03 10.213.7.3 255.255.255.0 10.213.7.1",
                               "02:00:0A:D5:07:03 10.213.7.3 255.255.255.0 10.213.7.1",
                           }));
    // The request went out from port 6000 to the limited broadcast address.
    EXPECT_NE(
        printerOutput(0).find("search from 10.213.7.1:6000 to 255.255.255.255: answered to 10.213.7.1:6001"),
        std::string::npos)
        << printerOutput(0);
}

TEST_F(DiscoveryNetns, WithoutFromTheDeskFindsItsOwnAddressAndPrintsATable) {
    startPrinter(2, {"--mac", "00:1B:2C:3D:4E:5F"});
    // The veth is virtual, so no adapter qualifies: the first address that is up is used.
    const auto run = kqtoolAtDesk({"discover", "--wait", "1"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "MAC Address        MAC (decimal)            IP Address       Subnet Mask      GateWay\n"
              "00:1B:2C:3D:4E:5F  0-27-44-61-78-95         10.213.7.2       255.255.255.0    10.213.7.1\n");
}

TEST_F(DiscoveryNetns, NewParametersSelfTestAndRebootReachTheFoundPrinter) {
    startPrinter(2, {"--mac", "00:1B:2C:3D:4E:5F"});
    startPrinter(3);
    const auto set = kqtoolAtDesk({"netparams", "--printer", NetnsPair::shopAddress(2), "--mac",
                                   "00:11:22:33:44:55", "--ip", "10.213.7.50", "--mask", "255.255.0.0",
                                   "--gateway", "10.213.7.9", "--duplex", "10-full"});
    ASSERT_EQ(set.status, 0) << set.err;
    const QJsonObject network = printerState(0)["network"].toObject();
    EXPECT_EQ(network["mac"].toString(), "00:11:22:33:44:55");
    EXPECT_EQ(network["ip"].toString(), "10.213.7.50");
    EXPECT_EQ(network["duplex"].toString(), "10Mbps Full Duplex");
    // The printer answers the next search with what it was given (its
    // address stays: the simulator cannot move to the new one).
    const auto again = kqtoolAtDesk({"discover", "--from", NetnsPair::kDeskAddress, "--wait", "1", "--json"});
    EXPECT_EQ(listed(again),
              (std::vector<std::string>{"00:11:22:33:44:55 10.213.7.2 255.255.0.0 10.213.7.9",
                                        "02:00:0A:D5:07:03 10.213.7.3 255.255.255.0 10.213.7.1"}));

    EXPECT_EQ(kqtoolAtDesk({"printer-self-test", "--printer", NetnsPair::shopAddress(3)}).status, 0);
    EXPECT_EQ(kqtoolAtDesk({"reboot", "--printer", NetnsPair::shopAddress(3)}).status, 0);
    EXPECT_NE(printerOutput(1).find("self-test page printed\nreboot\n"), std::string::npos)
        << printerOutput(1);
    EXPECT_EQ(printerOutput(0).find("reboot"), std::string::npos);
}

TEST_F(DiscoveryNetns, NoAnswerAnAbsentPrinterAndAForeignAddress) {
    const auto none =
        kqtoolAtDesk({"discover", "--from", NetnsPair::kDeskAddress, "--wait", "0.3", "--json"});
    EXPECT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(none.out, "[]\n");
    const auto noneTable = kqtoolAtDesk({"discover", "--wait", "0.3"});
    EXPECT_EQ(noneTable.status, 0);
    EXPECT_EQ(noneTable.out, "");
    EXPECT_EQ(noneTable.err, "kqtool: no printer answered\n");

    // Nobody holds 10.213.7.99: the connection fails after the neighbour lookup.
    const auto absent = kqtoolAtDesk({"reboot", "--printer", NetnsPair::shopAddress(99)});
    EXPECT_EQ(absent.status, 3);
    EXPECT_TRUE(absent.err.starts_with("Send data to printer fail.: ")) << absent.err;

    const auto foreign = kqtoolAtDesk({"discover", "--from", "10.213.7.77", "--wait", "0"});
    EXPECT_EQ(foreign.status, 3);
    EXPECT_EQ(foreign.err, "Search printers fail: bind 10.213.7.77:6000: Cannot assign requested address\n");
}

}  // namespace
}  // namespace kq::test
