// The network commands: address (1F 69 IP, 1F 25 00 mask, 1F 25 01
// gateway), MAC (1F 6D), duplex (1F 70), DHCP (1F 62 44), and reboot (1C 52).
// They keep the "network" section of the printer state.

#include <QJsonObject>
#include <QString>

#include "settings/model/ethernet_commands.h"
#include "sim/decode_helpers.h"
#include "sim/decoder.h"

namespace kq::sim {
namespace {

// The one state section that every network command below writes into.
const QString kNetwork = QStringLiteral("network");

// A mode matches when the three flag bytes equal the bytes from index 2 on of what duplexCommand
// builds for it, so the names follow that builder. Flags no mode produces are shown raw.
std::string duplexName(ByteView flags) {
    for (const auto& mode : kDuplexModes) {
        const Bytes command = duplexCommand(mode.value);
        if (std::equal(flags.begin(), flags.end(), command.begin() + 2)) return std::string{mode.name};
    }
    return "flags " + hexByte(flags[0]) + " " + hexByte(flags[1]) + " " + hexByte(flags[2]) +
           " (no such mode)";
}

Recogniser addressPart(Bytes prefix, const char* key, const char* label) {
    const std::size_t length = prefix.size() + 4;
    return fixedLength(std::move(prefix), length, [key, label, length](ByteView c, PrinterState& state) {
        // The last four bytes of the command are the octets.
        const std::string address = dotted(c.subspan(length - 4));
        state.setValue(kNetwork, QString::fromLatin1(key), QString::fromStdString(address));
        return std::string{label} + ": " + address;
    });
}

}  // namespace

void registerEthernetRecognisers(RecogniserTable& table) {
    table.push_back(addressPart({0x1F, 0x69}, "ip", "IP address"));
    table.push_back(addressPart({0x1F, 0x25, 0x00}, "mask", "subnet mask"));
    table.push_back(addressPart({0x1F, 0x25, 0x01}, "gateway", "gateway"));
    // Two prefix bytes plus six address bytes, written as hex pairs joined by colons.
    table.push_back(fixedLength({0x1F, 0x6D}, 8, [](ByteView c, PrinterState& state) {
        const std::string mac = hexText(c.subspan(2), ':');
        state.setValue(kNetwork, QStringLiteral("mac"), QString::fromStdString(mac));
        return "MAC address: " + mac;
    }));
    table.push_back(fixedLength({0x1F, 0x70}, 5, [](ByteView c, PrinterState& state) {
        const std::string duplex = duplexName(c.subspan(2, 3));
        state.setValue(kNetwork, QStringLiteral("duplex"), QString::fromStdString(duplex));
        return "duplex: " + duplex;
    }));
    table.push_back(fixedLength({0x1F, 0x62, 0x44}, 4, [](ByteView c, PrinterState& state) {
        // The state holds true only for 0x01. Any other byte stores false, though the line marks a
        // byte other than 0x00 with "?".
        state.setValue(kNetwork, QStringLiteral("dhcp"), c[3] == 0x01);
        return std::string{"DHCP: "} + (c[3] == 0x01   ? "enabled"
                                        : c[3] == 0x00 ? "disabled"
                                                       : hexByte(c[3]) + "?");
    }));
    // Nothing but a count in the state.
    table.push_back(fixedLength({0x1C, 0x52}, 2, [](ByteView, PrinterState& state) {
        state.count(QStringLiteral("reboots"));
        return std::string{"reboot"};
    }));
}

}  // namespace kq::sim
