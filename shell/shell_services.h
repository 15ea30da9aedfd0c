#pragma once
// What the main window needs from the machine, handed in so that tests can
// stand in for ports, queues, USB printers and printers. main() fills it
// with the real services.

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "connection/io/lpt_timeout_store.h"
#include "connection/io/port_enumeration.h"
#include "connection/io/spooler_channel.h"
#include "connection/model/channel.h"
#include "connection/model/connection_settings.h"
#include "connection/model/notifier.h"
#include "netprinters/views/search_page_services.h"
#include "shell/profile_buttons.h"
#include "status/model/doctor_finding.h"
#include "status/model/status_query.h"

namespace kq {

struct ShellServices {
    ChannelProvider& channels;
    Notifier& notifier;
    ConnectionSettings& settings;
    // Serial and parallel ports, "Ethernet" last; read once at start.
    std::function<std::vector<PortEntry>()> listPorts;
    // The spooler queues, read once at start on a thread of their own; a
    // stop request means the window no longer waits for them.
    std::function<QueueListing(std::stop_token)> listQueues;
    // The device path of a matching USB printer, if one is present.
    std::function<std::optional<std::string>()> findUsbPrinter;
    // Where the parallel ports' retry time-out is kept.
    LptTimeoutStore lptStore;
    // Network printers: found printers arrive at `discovery`, searches go out
    // through `sendSearch` from one of `localAddresses()` (read each time a
    // search page opens), exchanges with a found printer run on
    // `printerExchange`. Without a hub and an exchange, Set Printer has no
    // search page.
    DiscoveryHub* discovery = nullptr;
    SendSearch sendSearch{};
    std::function<LocalAddressChoices()> localAddresses{};
    BackgroundExchange* printerExchange = nullptr;
    std::chrono::milliseconds searchAgainDelay{3000};
    // The printer's status through a connection (the Status button), and a
    // found network printer's status at its address (the search page's
    // Status). Without them the buttons stay disabled.
    std::function<StatusResult(const ConnectionRecord&)> readStatus{};
    std::function<StatusResult(const std::string& host)> readPrinterStatus{};
    // The connection doctor: why a connection cannot be reached. A failed
    // send that it can explain shows its findings. Without it, sends fail
    // with the channel's words alone.
    std::function<std::vector<Finding>(const ConnectionRecord&)> diagnose{};
    // How the Set Printer dialog's profile buttons pick files; the file
    // dialogs when empty.
    ProfileFileDialogs profileFiles{};
};

}  // namespace kq
