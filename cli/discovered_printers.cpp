/*
 * Adds the network search options to a command and runs the search. parseSeconds checks --wait in
 * the validator and again in the option's callback, which stores the result in a request the
 * caller must keep alive until the action runs. discoverPrinters fills the search options from
 * that request, uses the desktop program's local address choice when --from is empty, and turns a
 * failed search into a shown error and exit status 3.
 */
#include "cli/discovered_printers.h"

#include <charconv>
#include <optional>

#include "cli/numbers.h"
#include "cli/settings_choices.h"
#include "netprinters/io/local_address.h"
#include "netprinters/io/printer_search.h"

namespace kq::cli {
namespace {

// One hour in milliseconds, the upper limit for a fractional --wait.
constexpr std::chrono::milliseconds kLongestWait{3'600'000};

// Whole seconds (decimal or 0x..) or a decimal fraction such as 0.5.
std::optional<std::chrono::milliseconds> parseSeconds(std::string_view text) {
    // A whole number from parseNumber, decimal or 0x, is taken as seconds, up to 3600 inclusive.
    if (const auto whole = parseNumber(text)) {
        if (*whole > 3600) return std::nullopt;
        return std::chrono::seconds{*whole};
    }
    const auto dot = text.find('.');
    // A missing dot, or one with nothing before it such as ".5", is refused: a whole part is
    // required.
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    const auto seconds = parseNumber(text.substr(0, dot));
    std::string_view fraction = text.substr(dot + 1);
    // At most three fraction digits, so the value fits milliseconds; the 0x test keeps a hex
    // prefix out of the fraction.
    if (!seconds || fraction.empty() || fraction.size() > 3 || fraction.starts_with("0x"))
        return std::nullopt;
    unsigned thousandths = 0;
    const auto parsed = std::from_chars(fraction.data(), fraction.data() + fraction.size(), thousandths);
    // from_chars must consume every character, so a fraction such as "5x" is refused.
    if (parsed.ec != std::errc{} || parsed.ptr != fraction.data() + fraction.size()) return std::nullopt;
    // Scales to thousandths: "0.5" reads 5, times 10 twice gives 500 ms; "1.25" reads 25, times 10
    // once gives 1250 ms.
    for (std::size_t digits = fraction.size(); digits < 3; ++digits) thousandths *= 10;
    const std::chrono::milliseconds wait =
        std::chrono::seconds{*seconds} + std::chrono::milliseconds{thousandths};
    // The whole part skipped the 3600 check above, so the sum is checked here: "3600.5" is
    // refused, "3600.0" accepted.
    if (wait > kLongestWait) return std::nullopt;
    return wait;
}

}  // namespace

void addDiscoveryOptions(CLI::App& command, DiscoveryRequest& request) {
    command
        .add_option("--from", request.from,
                    "Local IPv4 address to send the search from (default: as the desktop program chooses)")
        ->check(ipv4Address())
        ->type_name("LOCAL-ADDRESS");
    // The callback dereferences parseSeconds unchecked, relying on the validator below having
    // refused any text it cannot parse.
    command
        .add_option_function<std::string>(
            "--wait", [&request](const std::string& text) { request.wait = *parseSeconds(text); },
            "Seconds to wait for answers (3)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                return parseSeconds(text) ? std::string{}
                                          : text + " is not a number of seconds from 0 to 3600";
            },
            ""))
        ->type_name("SECONDS");
}

std::expected<std::vector<FoundPrinter>, int> discoverPrinters(CommandContext& context,
                                                               const DiscoveryRequest& request) {
    PrinterSearchOptions options;
    // An empty --from uses the address the desktop program's rule decides.
    options.localAddress = request.from.empty() ? readLocalAddressChoices().decision.address : request.from;
    options.wait = request.wait;
    auto found = searchPrinters(options);
    if (!found) {
        // The search's own error text becomes the notice's detail beside the search-failed
        // message.
        context.notifier().show({NoticeKind::Error, "PO_GSTR_UDP_SEARCH_FAIL", found.error()});
        return std::unexpected(kExitChannelFailed);
    }
    return std::move(*found);
}

}  // namespace kq::cli
