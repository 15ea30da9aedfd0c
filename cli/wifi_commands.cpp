// The Wi-Fi page as a command: wifi.

#include <memory>

#include "cli/commands.h"
#include "cli/settings_choices.h"
#include "settings/model/wifi_commands.h"

namespace kq::cli {

void registerWifiCommands(CLI::App& app, CommandContext& context) {
    // The fields are bound to the CLI options below and filled during parsing; the callback reads
    // them afterwards.
    struct Options {
        WifiInput input;
        bool open = false;
        std::string key;
        // An option's count() is above 0 only when the option was given on the command line.
        const CLI::Option* wpa = nullptr;  // given or not, known once parsed
        const CLI::Option* wep = nullptr;
    };
    // The options are held by a shared_ptr so they outlive this function; both the callback and
    // the option bindings refer to them.
    auto o = std::make_shared<Options>();
    auto* wifi = context.addCommand(app, "wifi", "Set the Wi-Fi network, security and mode", [o, &context] {
        WifiInput in = o->input;
        // Precedence is --open, then --wpa, then --wep, then neither. The exclusions at the end
        // make a clash a parse error before this code runs.
        if (o->open) {
            in.security = WifiSecurity::Open;
        } else if (o->wpa->count() > 0) {
            in.security = WifiSecurity::Wpa;
            in.pskKey = o->key;
        } else {
            // With neither, the key is a WEP key of type open, as on the page.
            in.security = o->wep->count() > 0 ? WifiSecurity::Wep : WifiSecurity::NoneSelected;
            // With neither --wpa nor --wep given, --key still fills wepKey, and the security stays
            // NoneSelected.
            in.wepKey = o->key;
        }
        return context.emit(buildWifi(in));
    });
    wifi->add_option("--ssid", o->input.ssid, "Network name");
    addTokenOption(*wifi, "--mode", o->input.mode, tokensOf(kWifiModeWords, kWifiModes), "sta|ap (sta)");
    auto* open = wifi->add_flag("--open", o->open, "An open network, no key");
    auto* wpa = addTokenOption(*wifi, "--wpa", o->input.wpaType, tokensOf(kWpaTypeWords, kWpaTypes),
                               "wpa|wpa2: WPA-PSK or WPA2-PSK");
    auto* cipher = addTokenOption(*wifi, "--cipher", o->input.wpaCipher,
                                  tokensOf(kWpaCipherWords, kWpaCiphers), "aes|tkip, with --wpa (aes)");
    auto* wep = addTokenOption(*wifi, "--wep", o->input.wepType, tokensOf(kWepTypeWords, kWepTypes),
                               "open|share: WEP");
    wifi->add_option("--key", o->key, "The WPA pre-shared key or the WEP key");
    o->wpa = wpa;
    o->wep = wep;
    // These calls make any two of --open, --wpa and --wep a usage error.
    open->excludes(wpa)->excludes(wep);
    wpa->excludes(wep);
    // --cipher given without --wpa is a usage error.
    cipher->needs(wpa);
}

}  // namespace kq::cli
