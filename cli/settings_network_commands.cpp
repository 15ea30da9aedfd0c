// The Ethernet and Wi-Fi pages as commands: ip, dhcp, mac, duplex, wifi.

#include <memory>

#include "cli/commands.h"
#include "cli/settings_choices.h"
#include "settings/model/ethernet_commands.h"
#include "settings/model/wifi_command.h"

namespace kq::cli {
namespace {

// Parses the text into octets inside the option's callback. The ipv4Address check runs before that
// callback, so by the time parseIpv4 is dereferenced it has already succeeded on the same text.
CLI::Option* addAddressOption(CLI::App& app, const std::string& name, Ipv4Octets& value,
                              const std::string& description) {
    return app
        .add_option_function<std::string>(
            name, [&value](const std::string& text) { value = *parseIpv4(text); }, description)
        ->check(ipv4Address());
}

void registerIp(CLI::App& app, CommandContext& context) {
    auto input = std::make_shared<AddressInput>();
    auto* ip = context.addCommand(app, "ip", "Set the fixed IP address, subnet mask and gateway",
                                  [input, &context] { return context.emit(buildAddress(*input)); });
    // An address left out keeps the value it has in AddressInput.
    addAddressOption(*ip, "--ip", input->ip, "IP address (192.168.1.87)");
    addAddressOption(*ip, "--mask", input->mask, "Subnet mask (255.255.255.0)");
    addAddressOption(*ip, "--gateway", input->gateway, "Gateway (192.168.1.1)");
}

void registerDhcp(CLI::App& app, CommandContext& context) {
    auto input = std::make_shared<DhcpInput>();
    auto* dhcp = context.addCommand(app, "dhcp", "Switch address assignment by DHCP on or off",
                                    [input, &context] { return context.emit(buildDhcp(*input)); });
    // state is a required positional word, enable or disable, in any case.
    addTokenOption(*dhcp, "state", input->dhcp, {{"enable", Dhcp::Enable}, {"disable", Dhcp::Disable}},
                   "enable|disable")
        ->required();
}

void registerMac(CLI::App& app, CommandContext& context) {
    auto mac = std::make_shared<MacBytes>();
    // The shared MAC bytes are the whole input, so they are captured directly rather than through
    // an input struct.
    auto* command = context.addCommand(app, "mac", "Set the MAC address", [mac, &context] {
        return context.emit(BuildResult(macAddressCommand(*mac)));
    });
    // macAddress refuses anything that is not six hex pairs before the callback stores the parsed
    // bytes.
    command
        ->add_option_function<std::string>(
            "address", [mac](const std::string& text) { *mac = *parseMac(text); }, "XX:XX:XX:XX:XX:XX (hex)")
        ->check(macAddress())
        ->required();
}

void registerDuplex(CLI::App& app, CommandContext& context) {
    auto input = std::make_shared<DuplexInput>();
    auto* duplex = context.addCommand(app, "duplex", "Set the Ethernet speed and duplex mode",
                                      [input, &context] { return context.emit(buildDuplex(*input)); });
    // duplexTokens is called twice: once for the accepted words, and once to list them as the help
    // text.
    addTokenOption(*duplex, "mode", input->mode, duplexTokens(), tokenList(duplexTokens()))->required();
}

void registerWifi(CLI::App& app, CommandContext& context) {
    // Security is decided in the callback, not by an option of its own, from which of --open,
    // --wpa and --wep appeared.
    struct Options {
        WifiInput input;
        bool open = false;
        std::string key;
        // These let the callback ask count() after parsing. They are filled in below, before any
        // parse can run.
        const CLI::Option* wpa = nullptr;  // given or not, known once parsed
        const CLI::Option* wep = nullptr;
    };
    auto o = std::make_shared<Options>();
    auto* wifi = context.addCommand(app, "wifi", "Set the Wi-Fi network, security and mode", [o, &context] {
        WifiInput in = o->input;
        if (o->open) {
            in.security = WifiSecurity::Open;
        } else if (o->wpa->count() > 0) {
            in.security = WifiSecurity::Wpa;
            in.pskKey = o->key;
        } else {
            // With neither, the key is a WEP key of type open, as on the page.
            in.security = o->wep->count() > 0 ? WifiSecurity::Wep : WifiSecurity::NoneSelected;
            in.wepKey = o->key;
        }
        return context.emit(buildWifi(in));
    });
    wifi->add_option("--ssid", o->input.ssid, "Network name");
    addTokenOption(*wifi, "--mode", o->input.mode, {{"sta", WifiMode::Sta}, {"ap", WifiMode::Ap}},
                   "sta|ap (sta)");
    auto* open = wifi->add_flag("--open", o->open, "An open network, no key");
    auto* wpa = addTokenOption(*wifi, "--wpa", o->input.wpaType,
                               {{"wpa", WpaType::WpaPsk}, {"wpa2", WpaType::Wpa2Psk}},
                               "wpa|wpa2: WPA-PSK or WPA2-PSK");
    auto* cipher =
        addTokenOption(*wifi, "--cipher", o->input.wpaCipher,
                       {{"aes", WpaCipher::Aes}, {"tkip", WpaCipher::Tkip}}, "aes|tkip, with --wpa (aes)");
    auto* wep = addTokenOption(*wifi, "--wep", o->input.wepType,
                               {{"open", WepType::Open}, {"share", WepType::Share}}, "open|share: WEP");
    wifi->add_option("--key", o->key, "The WPA pre-shared key or the WEP key");
    o->wpa = wpa;
    o->wep = wep;
    // Parsing refuses --open with --wpa or --wep, and --wpa with --wep, so at most one branch's
    // options reach the callback. --cipher is refused without --wpa.
    open->excludes(wpa)->excludes(wep);
    wpa->excludes(wep);
    cipher->needs(wpa);
}

}  // namespace

void registerNetworkSettingsCommands(CLI::App& app, CommandContext& context) {
    registerIp(app, context);
    registerDhcp(app, context);
    registerMac(app, context);
    registerDuplex(app, context);
    registerWifi(app, context);
}

}  // namespace kq::cli
