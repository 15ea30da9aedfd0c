#include "cli/settings_choices.h"

#include <cctype>

#include "cli/numbers.h"
#include "settings/model/code_pages.h"

namespace kq::cli {

const Tokens<Duplex>& duplexTokens() {
    static const Tokens<Duplex> tokens{{"100-full", Duplex::Full100},
                                       {"100-half", Duplex::Half100},
                                       {"10-full", Duplex::Full10},
                                       {"10-half", Duplex::Half10},
                                       {"auto", Duplex::Auto}};
    return tokens;
}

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
            const auto value = parseNumber(text);
            if (value && *value <= 0xFF && isCodePageValue(static_cast<std::uint8_t>(*value))) return {};
            return text + " is not a code-page value (see kqtool code-pages)";
        },
        "");
}

}  // namespace kq::cli
