#include "connection/io/spooler_channel.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

#include "catalog/catalog.h"
#include "connection/io/cups_library.h"
#include "connection/io/os_reason.h"

namespace kq {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* kJobTitle = "Raw String";
// How often a listing checks for a stop request while the server is silent.
constexpr milliseconds kStopCheckInterval{100};

// Whether to go on waiting, asked by libcups each time it has waited one
// interval for the server in vain.
struct ServerWait {
    Clock::time_point deadline;
    std::stop_token stop;
    bool gaveUp = false;
};

int keepWaiting(http_t*, void* data) {
    auto& wait = *static_cast<ServerWait*>(data);
    if (wait.stop.stop_requested() || Clock::now() >= wait.deadline) {
        wait.gaveUp = true;
        return 0;
    }
    return 1;
}

double seconds(milliseconds duration) {
    return static_cast<double>(duration.count()) / 1000.0;
}

int asMsec(milliseconds duration) {
    return static_cast<int>(std::clamp<milliseconds::rep>(duration.count(), 1, 24 * 3600 * 1000));
}

// A connection of our own to the server: nothing stays open between calls,
// and no call waits on libcups' shared connection, which has no time limit.
class ServerConnection {
public:
    // For a send: any single wait may last `silence`; the first that runs out
    // ends the call (a long job may take longer in all, as long as it moves).
    static ServerConnection forSend(milliseconds silence) {
        return ServerConnection{silence, silence, Clock::time_point::min(), {}};
    }
    // For a listing: the whole exchange within `limit`; libcups asks every
    // tenth of a second while it waits, so a stop request is honoured soon.
    static ServerConnection forListing(milliseconds limit, std::stop_token stop) {
        return ServerConnection{limit, std::min(limit, kStopCheckInterval), Clock::now() + limit,
                                std::move(stop)};
    }

    http_t* get() const { return http_.get(); }
    explicit operator bool() const { return http_ != nullptr; }
    bool gaveUp() const { return wait_->gaveUp; }

    // The server's words for the last failure, or that it did not answer.
    std::string reason(const std::string& otherwise) const {
        return gaveUp() ? text("PO_GSTR_PRINT_SERVER_NO_ANSWER") : otherwise;
    }

private:
    ServerConnection(milliseconds connectLimit, milliseconds interval, Clock::time_point deadline,
                     std::stop_token stop)
        : wait_(std::make_unique<ServerWait>(ServerWait{deadline, std::move(stop)})),
          http_(connectToServer(asMsec(connectLimit))) {
        if (http_) cups().setTimeout(http_.get(), seconds(interval), keepWaiting, wait_.get());
    }

    std::unique_ptr<ServerWait> wait_;  // libcups keeps its address
    HttpConnection http_;
};

std::string serverReason() {
    const char* text = cups().lastErrorString();
    if (text != nullptr && *text != '\0') return text;
    return errno != 0 ? osReason(errno) : std::string{cups().errorString(cups().lastError())};
}

std::string httpReason(http_status_t status) {
    const std::string last = serverReason();
    return last.empty() ? cups().status(status) : last;
}

// The queue's name as the server spells it, asked on our own connection
// (cupsGetNamedDest would go on searching on the shared one); nullopt when
// the server does not know it or did not answer.
std::optional<std::string> findQueue(http_t* http, const std::string& name) {
    char uri[HTTP_MAX_URI];
    const std::string resource = "/printers/" + name;
    cups().assembleURI(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups().port(),
                       resource.c_str());
    ipp_t* request = cups().newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    cups().addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    cups().addString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                     cups().user());
    cups().addString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "printer-name");
    ipp_t* response = cups().doRequest(http, request, "/");
    std::optional<std::string> found;
    if (response != nullptr && cups().lastError() <= IPP_STATUS_OK_CONFLICTING) {
        ipp_attribute_t* printerName = cups().findAttribute(response, "printer-name", IPP_TAG_NAME);
        found = printerName != nullptr ? cups().getString(printerName, 0, nullptr) : name;
    }
    cups().deleteIpp(response);
    return found;
}

void cancelJob(const std::string& queue, int job, milliseconds answerTimeout) {
    if (const auto server = ServerConnection::forSend(answerTimeout))
        cups().cancelJob2(server.get(), queue.c_str(), job, 0);
}

}  // namespace

QueueListing listSpoolerQueues(milliseconds answerTimeout, std::stop_token stop) {
    std::vector<std::string> names;
    if (!cupsLibrary()) return std::unexpected(cupsLibrary().error());
    const auto server = ServerConnection::forListing(answerTimeout, std::move(stop));
    if (!server) return names;
    cups_dest_t* dests = nullptr;
    const int count = cups().getDests2(server.get(), &dests);
    for (int i = 0; i < count; ++i)
        if (dests[i].instance == nullptr) names.emplace_back(dests[i].name);
    cups().freeDests(count, dests);
    if (server.gaveUp()) return std::unexpected(server.reason({}));
    return names;
}

Outcome SpoolerChannel::write(Payload& payload) {
    if (!cupsLibrary()) return Outcome::fail("PO_GSTR_OPEN_PRINTER_FAIL", cupsLibrary().error());
    const auto server = ServerConnection::forSend(answerTimeout_);
    if (!server) return Outcome::fail("PO_GSTR_OPEN_PRINTER_FAIL", serverReason());
    // An empty name would mean the server's default queue, not the one chosen.
    if (queue_.empty()) return Outcome::fail("PO_GSTR_OPEN_PRINTER_FAIL", "No printer queue chosen");
    const auto found = findQueue(server.get(), queue_);
    if (!found) return Outcome::fail("PO_GSTR_OPEN_PRINTER_FAIL", server.reason(serverReason()));
    const std::string& queue = *found;

    const int job = cups().createJob(server.get(), queue.c_str(), kJobTitle, 0, nullptr);
    if (job == 0) return Outcome::fail("PO_GSTR_START_DOC_FAIL", server.reason(serverReason()));

    // A job that fails from here on is cancelled, unless the server stopped
    // answering: then a cancel would only wait in vain as well.
    const auto failed = [&](MessageId step, const std::string& reason) {
        const Outcome outcome = Outcome::fail(step, server.reason(reason));
        if (!server.gaveUp()) cancelJob(queue, job, answerTimeout_);
        return outcome;
    };

    const http_status_t started =
        cups().startDocument(server.get(), queue.c_str(), job, kJobTitle, CUPS_FORMAT_RAW, 1);
    if (started != HTTP_STATUS_CONTINUE) return failed("PO_GSTR_START_PAGE_FAIL", httpReason(started));

    for (;;) {
        const auto piece = payload.next();
        if (!piece) {
            if (!server.gaveUp()) cancelJob(queue, job, answerTimeout_);
            return piece.error();
        }
        if (piece->empty()) break;
        const auto* data = reinterpret_cast<const char*>(piece->data());
        const http_status_t written = cups().writeRequestData(server.get(), data, piece->size());
        if (written != HTTP_STATUS_CONTINUE) return failed("PO_GSTR_WRITE_PRINTER_FAIL", httpReason(written));
    }

    // The empty chunk ends the document's data; the answer that follows says
    // whether the server took the document.
    if (cups().write2(server.get(), "", 0) < 0)
        return failed("PO_GSTR_END_PAGE_FAIL", osReason(cups().error(server.get())));
    if (cups().finishDocument(server.get(), queue.c_str()) > IPP_STATUS_OK_CONFLICTING)
        return failed("PO_GSTR_END_DOC_FAIL", serverReason());
    return Outcome::success();
}

}  // namespace kq
