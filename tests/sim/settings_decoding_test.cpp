// What the settings builders send, decoded by the simulator: each command is
// recognised whole and described in one line.

#include <gtest/gtest.h>

#include <clocale>

#include "netprinters/model/network_parameters.h"
#include "settings/model/barcode2d_commands.h"
#include "settings/model/big5_commands.h"
#include "settings/model/black_mark_commands.h"
#include "settings/model/bluetooth_commands.h"
#include "settings/model/ethernet_commands.h"
#include "settings/model/heat_time_commands.h"
#include "settings/model/sequence_number_commands.h"
#include "settings/model/serial_framing_commands.h"
#include "settings/model/wifi_commands.h"
#include "sim/decoder.h"

namespace kq::sim {
namespace {

// A failed build fails the test here and gives no lines, so the comparison with the expected lines
// fails too, instead of an empty result being read.
std::vector<std::string> decoded(const BuildResult& built, PrinterState& state) {
    EXPECT_TRUE(built.has_value());
    return built ? decode(*built, allRecognisers(), state) : std::vector<std::string>{};
}

TEST(SettingsDecoding, EachBuiltCommandDecodesToItsLines) {
    std::setlocale(LC_ALL, "C.UTF-8");
    WifiInput wifi;
    wifi.ssid = "shop";
    wifi.security = WifiSecurity::Wpa;
    wifi.wpaType = WpaType::Wpa2Psk;
    wifi.pskKey = "secret12";
    WifiInput openWifi;
    openWifi.ssid = "0";  // SSID length 1: still not taken for a sequence number
    openWifi.security = WifiSecurity::Open;
    NetworkParametersInput params;
    // The MAC fields are decimal text: 0, 17, 34, 51, 68, 85 become the hex 00:11:22:33:44:55.
    params.macFields = {"0", "17", "34", "51", "68", "85"};

    struct Case {
        BuildResult built;
        std::vector<std::string> lines;
    };
    // Each builder's output is decoded as a whole and must give exactly these lines in this order.
    // A builder may send more than one command: network parameters give five lines, and the heat
    // time two. Lengths in millimetres are shown at 8 dots per mm, so 300 mm is 2400 dots and 2 mm
    // is 16 dots.
    const Case cases[] = {
        {buildAddress({}),
         {"IP address: 192.168.1.87", "subnet mask: 255.255.255.0", "gateway: 192.168.1.1"}},
        {buildMacAddress({{"0", "17", "34", "51", "68", "255"}}), {"MAC address: 00:11:22:33:44:FF"}},
        {buildDuplex({Duplex::Half10}), {"duplex: 10Mbps Half Duplex"}},
        {buildDhcp({Dhcp::Enable}), {"DHCP: enabled"}},
        {buildNetworkParameters(params),
         {"duplex: Auto Detect", "MAC address: 00:11:22:33:44:55", "IP address: 192.168.1.87",
          "subnet mask: 255.255.255.0", "gateway: 192.168.1.1"}},
        {buildReboot(), {"reboot"}},
        {buildWifi(wifi), {"wifi: SSID \"shop\", WPA2-PSK AES, key of 8 bytes, mode STA"}},
        {buildWifi(openWifi), {"wifi: SSID \"0\", open, mode STA"}},
        {buildSequenceNumber({}), {"sequence number: \"001A\", 1"}},
        {buildBlackMarkEnable(), {"black mark: enabled"}},
        {buildBlackMarkLength("300"), {"black mark length: 2400 dots (300 mm)"}},
        {buildBlackMarkWidth("10"), {"black mark width: 80 dots (10 mm)"}},
        {buildPrintStartOffset("300"), {"print start after black mark: 2400 dots (300 mm)"}},
        {buildCutOffset("2"), {"cut position after black mark: 16 dots (2 mm)"}},
        {buildNextBlackMark(), {"test line printed, paper fed to the next black mark"}},
        {buildNextCut(), {"full cut"}},
        {buildBluetoothParams({}),
         {"bluetooth parameters: baud 9600, code page 0xFA UNICODE, density Low, font A-12*24, line end "
          "CR(0x0D), "
          "idle time 0 s, off time 0 s, max feed 200 mm, page length 200 mm"}},
        {buildBluetoothName({"KQ-58", "1234"}), {"bluetooth name: device name \"KQ-58\", PIN \"1234\""}},
        {buildBluetoothModel({"M1", "S9"}), {"bluetooth model: model name \"M1\", serial \"S9\""}},
        {buildHeatTime("800"), {"heat time (1): 800 us", "heat time (0): 800 us"}},
        {buildBarcode2d({Barcode2d::Disable}), {"2D barcode: disabled"}},
        {buildSerialFraming({}),
         {"serial framing: 8 data bits, parity None, stop bits 1 bit, handshake XON/XOFF"}},
        {buildEmulation(Emulation::Star), {"emulation: STAR(Line/T)"}},
        {buildCharacterSet(CharacterSet::Big5), {"language: Taiwanese Big5"}},
        {buildPrintSpeed(PrintSpeed::Mm250), {"speed: 250mm/s"}},
        {buildBarcodeRatio(BarcodeRatio::Old1To2), {"barcode ratio: 1:2 (Old)"}},
        {buildPaperWidth(PaperWidth::Mm58), {"paper width: 58mm"}},
        {buildAutoReprintMode(AutoReprintMode::Off), {"auto reprint mode: OFF"}},
    };
    // A fresh state for each case, so no case can depend on what an earlier one stored.
    for (const auto& c : cases) {
        PrinterState state;
        EXPECT_EQ(decoded(c.built, state), c.lines);
    }
}

// Unlike the case table above, the state here is shared, so the DHCP command is decoded after the
// network parameters and must be kept next to them.
TEST(SettingsDecoding, NetworkCommandsKeepTheNetworkState) {
    PrinterState state;
    NetworkParametersInput params;
    params.duplex = Duplex::Full10;
    // 27, 44, 61, 78, 95 in decimal are 1B, 2C, 3D, 4E, 5F, which is the MAC checked below.
    params.macFields = {"0", "27", "44", "61", "78", "95"};
    params.address = {{10, 0, 0, 5}, {255, 0, 0, 0}, {10, 0, 0, 1}};
    decoded(buildNetworkParameters(params), state);
    decoded(buildDhcp({Dhcp::Enable}), state);
    const QJsonObject network = state.section(QStringLiteral("network"));
    EXPECT_EQ(network["ip"].toString(), "10.0.0.5");
    EXPECT_EQ(network["mask"].toString(), "255.0.0.0");
    EXPECT_EQ(network["gateway"].toString(), "10.0.0.1");
    EXPECT_EQ(network["mac"].toString(), "00:1B:2C:3D:4E:5F");
    EXPECT_EQ(network["duplex"].toString(), "10Mbps Full Duplex");
    EXPECT_TRUE(network["dhcp"].toBool());
}

// XOR with 0xFF turns the expected checksum 0x5E into 0xA1, so byte 11 of the built command is the
// checksum byte itself.
TEST(SettingsDecoding, AWrongBluetoothChecksumIsShown) {
    PrinterState state;
    Bytes bytes = *buildBluetoothParams({});
    bytes[11] ^= 0xFF;
    const auto lines = decode(bytes, allRecognisers(), state);
    ASSERT_EQ(lines.size(), 1U);
    // The mismatch shows inside the one descriptive line instead of making the command unknown
    // bytes.
    EXPECT_NE(lines[0].find("CHECKSUM WRONG (0xA1, expected 0x5E)"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace kq::sim
