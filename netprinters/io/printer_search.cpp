/*
 * Collects printers for a fixed wait. The listener's thread adds each parsed reply to a vector
 * under a lock, while this thread sends the request, sleeps and then stops the listener.
 */
#include "netprinters/io/printer_search.h"

#include <mutex>
#include <thread>

#include "netprinters/io/discovery_listener.h"

namespace kq {

std::expected<std::vector<FoundPrinter>, std::string> searchPrinters(const PrinterSearchOptions& options) {
    std::mutex mutex;
    std::vector<FoundPrinter> found;
    DiscoveryListener listener;
    // Listening before the request goes out, so no early reply is missed.
    const auto listening = listener.start(
        [&](const FoundPrinter& printer) {
            const std::scoped_lock lock(mutex);
            if (found.size() < options.maxPrinters) found.push_back(printer);
        },
        options.replyPort);
    if (!listening) return std::unexpected(listening.error());
    if (const auto sent = sendSearchBroadcast(options.localAddress, options.broadcast); !sent)
        return std::unexpected(sent.error());
    std::this_thread::sleep_for(options.wait);
    // stop() joins the listener's thread, so no handler call can touch the vector after this line.
    listener.stop();
    return found;
}

}  // namespace kq
