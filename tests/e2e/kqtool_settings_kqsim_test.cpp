// Settings commands over TCP into kqsim: the printer decodes each and keeps
// the network settings it was given.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "kqsim_fixture.h"

namespace kq::test {
namespace {

using SettingsToKqsim = KqsimFixture;

TEST_F(SettingsToKqsim, NetworkSettingsReachThePrinterState) {
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"ip", "--ip", "10.1.2.3", "--mask", "255.255.0.0", "--gateway",
                                   "10.1.0.1"},
          std::vector<std::string>{"mac", "00:1b:2c:3d:4e:5f"}, std::vector<std::string>{"duplex", "auto"},
          std::vector<std::string>{"dhcp", "enable"}}) {
        std::vector<std::string> arguments{"--to", tcpTarget()};
        arguments.insert(arguments.end(), command.begin(), command.end());
        const auto run = runKqtool(arguments);
        ASSERT_EQ(run.status, 0) << command[0] << ": " << run.err;
    }
    EXPECT_EQ(simOutput(),
              "IP address: 10.1.2.3\nsubnet mask: 255.255.0.0\ngateway: 10.1.0.1\n"
              "MAC address: 00:1B:2C:3D:4E:5F\nduplex: Auto Detect\nDHCP: enabled\n");
    const auto network = QJsonDocument::fromJson(QByteArray::fromStdString(readFile(statePath())))
                             .object()["network"]
                             .toObject();
    EXPECT_EQ(network["ip"].toString(), "10.1.2.3");
    EXPECT_EQ(network["mac"].toString(), "00:1B:2C:3D:4E:5F");
    EXPECT_TRUE(network["dhcp"].toBool());
}

TEST_F(SettingsToKqsim, ARefusedCommandSendsNothing) {
    const auto run = runKqtool({"--to", tcpTarget(), "heat-time", "801"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "You input must be less than 800\n");
    const auto wifi =
        runKqtool({"--to", tcpTarget(), "wifi", "--ssid", "shop", "--wpa", "wpa2", "--key", "secret12"});
    ASSERT_EQ(wifi.status, 0) << wifi.err;
    // Only the Wi-Fi command arrived: the refused one opened no connection.
    EXPECT_EQ(readFile(rawLog()), "1F 77 04 73 68 6F 70 03 01 08 73 65 63 72 65 74 31 32 00\n");
    EXPECT_EQ(simOutput(), "wifi: SSID \"shop\", WPA2-PSK AES, key of 8 bytes, mode STA\n");
    // The state holds the text itself; the quotes belong to the output line.
    const auto wifiState =
        QJsonDocument::fromJson(QByteArray::fromStdString(readFile(statePath()))).object()["wifi"].toObject();
    EXPECT_EQ(wifiState["ssid"].toString(), "shop");
}

}  // namespace
}  // namespace kq::test
