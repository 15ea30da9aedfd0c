#pragma once
// What the search page needs from the program: where found printers arrive,
// how a search is sent, which local addresses there are, who runs the TCP
// exchanges with a found printer, and where messages go. The desktop program
// hands in the real ones; tests send the search to loopback and inject
// found printers through the hub.

#include <chrono>
#include <expected>
#include <functional>
#include <string>

#include "connection/model/notifier.h"
#include "netprinters/io/background_exchange.h"
#include "netprinters/io/discovery_hub.h"
#include "netprinters/io/local_address.h"
#include "netprinters/model/found_printer.h"

namespace kq {

// Sends one search from a local address; the error is the reason shown.
using SendSearch = std::function<std::expected<void, std::string>(const std::string& localAddress)>;

struct SearchPageServices {
    DiscoveryHub& discovery;
    SendSearch sendSearch;
    // Read when the page opens: the rule's pick and the choices beside it.
    LocalAddressChoices localAddresses;
    BackgroundExchange& exchange;
    Notifier& notifier;
    // How long after new network parameters the search is repeated, so the
    // printer has restarted with them by then.
    std::chrono::milliseconds searchAgainDelay{3000};
    // Shows the status of a found printer (the Status button); without it
    // the button stays disabled.
    std::function<void(const FoundPrinter&)> showStatus{};
};

}  // namespace kq
