#include "cli/settings_choices.h"

#include "settings/model/ethernet_commands.h"

namespace kq::cli {

CLI::Validator macAddress() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return parseMac(text) ? std::string{} : text + " is not a MAC address (XX:XX:XX:XX:XX:XX, hex)";
        },
        // The option's type name says the form; a description here would be
        // appended to it in the help.
        "");
}

CLI::Validator ipv4Address() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return parseIpv4(text) ? std::string{} : text + " is not an IPv4 address (A.B.C.D)";
        },
        "");
}

CLI::Validator codePageValue() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (codePageOfWord(text)) return {};
            return text + " is not a code-page value (see kqtool code-pages)";
        },
        "");
}

}  // namespace kq::cli
