// The Ethernet page as commands: ip, dhcp, mac, duplex.

#include <memory>

#include "cli/commands.h"
#include "cli/settings_choices.h"
#include "settings/model/ethernet_commands.h"

namespace kq::cli {
namespace {

// Binds a dotted-address option to `value`; the callback dereferences parseIpv4 unchecked, relying
// on ipv4Address() having refused any text it cannot parse.
CLI::Option* addAddressOption(CLI::App& app, const std::string& name, Ipv4Octets& value,
                              const std::string& description) {
    return app
        .add_option_function<std::string>(
            name, [&value](const std::string& text) { value = *parseIpv4(text); }, description)
        ->check(ipv4Address())
        ->type_name("A.B.C.D");
}

void registerIp(CLI::App& app, CommandContext& context) {
    // Held by shared_ptr so the option callbacks, which capture its fields by reference, and the
    // action, which runs after parsing, all use one object that outlives this function.
    auto input = std::make_shared<AddressInput>();
    auto* ip = context.addCommand(app, "ip", "Set the fixed IP address, subnet mask and gateway",
                                  [input, &context] { return context.emit(buildAddress(*input)); });
    addAddressOption(*ip, "--ip", input->ip, "IP address (192.168.1.87)");
    addAddressOption(*ip, "--mask", input->mask, "Subnet mask (255.255.255.0)");
    addAddressOption(*ip, "--gateway", input->gateway, "Gateway (192.168.1.1)");
}

void registerDhcp(CLI::App& app, CommandContext& context) {
    auto input = std::make_shared<DhcpInput>();
    auto* dhcp = context.addCommand(app, "dhcp", "Switch address assignment by DHCP on or off",
                                    [input, &context] { return context.emit(buildDhcp(*input)); });
    // A required positional; the accepted words are those tokensOf makes from kDhcpWords and
    // kDhcpChoices, and the help shows enable|disable.
    addTokenOption(*dhcp, "state", input->dhcp, tokensOf(kDhcpWords, kDhcpChoices), "enable|disable")
        ->required();
}

void registerMac(CLI::App& app, CommandContext& context) {
    auto mac = std::make_shared<MacBytes>();
    auto* command = context.addCommand(app, "mac", "Set the MAC address", [mac, &context] {
        // macAddressCommand gives the bytes directly; wrapping them in BuildResult lets them go
        // through the same emit overload as the builders' results.
        return context.emit(BuildResult(macAddressCommand(*mac)));
    });
    // The callback captures the shared_ptr by value, which keeps the MAC alive until the action
    // reads it.
    command
        ->add_option_function<std::string>(
            "address", [mac](const std::string& text) { *mac = *parseMac(text); },
            "Six two-digit hex numbers joined by : or -, as 00:1B:2C:3D:4E:5F")
        ->check(macAddress())
        ->type_name("MAC")
        ->required();
}

void registerDuplex(CLI::App& app, CommandContext& context) {
    auto input = std::make_shared<DuplexInput>();
    auto* duplex = context.addCommand(app, "duplex", "Set the Ethernet speed and duplex mode",
                                      [input, &context] { return context.emit(buildDuplex(*input)); });
    // One list serves both parsing and, through tokenList, the help's list of words, so the two
    // always agree.
    const auto modes = tokensOf(kDuplexWords, kDuplexModes);
    addTokenOption(*duplex, "mode", input->mode, modes, tokenList(modes))->required();
}

}  // namespace

// Registration order here is the order these four commands are added to the program.
void registerEthernetCommands(CLI::App& app, CommandContext& context) {
    registerIp(app, context);
    registerDhcp(app, context);
    registerMac(app, context);
    registerDuplex(app, context);
}

}  // namespace kq::cli
