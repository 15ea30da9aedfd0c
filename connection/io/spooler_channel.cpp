#include "connection/io/spooler_channel.h"

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

#include "catalog/catalog.h"
#include "connection/io/os_reason.h"

namespace kq {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* kJobTitle = "Raw String";
// How often a listing checks for a stop request while the server is silent.
constexpr milliseconds kStopCheckInterval{100};

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using HttpPtr = std::unique_ptr<http_t, HttpClose>;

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
          http_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                             asMsec(connectLimit), nullptr)) {
        if (http_) httpSetTimeout(http_.get(), seconds(interval), keepWaiting, wait_.get());
    }

    std::unique_ptr<ServerWait> wait_;  // libcups keeps its address
    HttpPtr http_;
};

std::string serverReason() {
    const char* text = cupsLastErrorString();
    if (text != nullptr && *text != '\0') return text;
    return errno != 0 ? osReason(errno) : std::string{ippErrorString(cupsLastError())};
}

std::string httpReason(http_status_t status) {
    const std::string last = serverReason();
    return last.empty() ? httpStatus(status) : last;
}

// The queue's name as the server spells it, asked on our own connection
// (cupsGetNamedDest would go on searching on the shared one); nullopt when
// the server does not know it or did not answer.
std::optional<std::string> findQueue(http_t* http, const std::string& name) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", name.c_str());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    ipp_t* response = cupsDoRequest(http, request, "/");
    std::optional<std::string> found;
    if (response != nullptr && cupsLastError() <= IPP_STATUS_OK_CONFLICTING) {
        ipp_attribute_t* printerName = ippFindAttribute(response, "printer-name", IPP_TAG_NAME);
        found = printerName != nullptr ? ippGetString(printerName, 0, nullptr) : name;
    }
    ippDelete(response);
    return found;
}

void cancelJob(const std::string& queue, int job, milliseconds answerTimeout) {
    if (const auto server = ServerConnection::forSend(answerTimeout))
        cupsCancelJob2(server.get(), queue.c_str(), job, 0);
}

}  // namespace

QueueListing listSpoolerQueues(milliseconds answerTimeout, std::stop_token stop) {
    std::vector<std::string> names;
    const auto server = ServerConnection::forListing(answerTimeout, std::move(stop));
    if (!server) return names;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(server.get(), &dests);
    for (int i = 0; i < count; ++i)
        if (dests[i].instance == nullptr) names.emplace_back(dests[i].name);
    cupsFreeDests(count, dests);
    if (server.gaveUp()) return std::unexpected(server.reason({}));
    return names;
}

Outcome SpoolerChannel::write(Payload& payload) {
    const auto server = ServerConnection::forSend(answerTimeout_);
    if (!server) return Outcome::fail("PO_GSTR_OPEN_PRINTER_FAIL", serverReason());
    // An empty name would mean the server's default queue, not the one chosen.
    if (queue_.empty()) return Outcome::fail("PO_GSTR_OPEN_PRINTER_FAIL", "No printer queue chosen");
    const auto found = findQueue(server.get(), queue_);
    if (!found) return Outcome::fail("PO_GSTR_OPEN_PRINTER_FAIL", server.reason(serverReason()));
    const std::string& queue = *found;

    const int job = cupsCreateJob(server.get(), queue.c_str(), kJobTitle, 0, nullptr);
    if (job == 0) return Outcome::fail("PO_GSTR_START_DOC_FAIL", server.reason(serverReason()));

    // A job that fails from here on is cancelled, unless the server stopped
    // answering: then a cancel would only wait in vain as well.
    const auto failed = [&](MessageId step, const std::string& reason) {
        const Outcome outcome = Outcome::fail(step, server.reason(reason));
        if (!server.gaveUp()) cancelJob(queue, job, answerTimeout_);
        return outcome;
    };

    const http_status_t started =
        cupsStartDocument(server.get(), queue.c_str(), job, kJobTitle, CUPS_FORMAT_RAW, 1);
    if (started != HTTP_STATUS_CONTINUE) return failed("PO_GSTR_START_PAGE_FAIL", httpReason(started));

    for (;;) {
        const auto piece = payload.next();
        if (!piece) {
            if (!server.gaveUp()) cancelJob(queue, job, answerTimeout_);
            return piece.error();
        }
        if (piece->empty()) break;
        const auto* data = reinterpret_cast<const char*>(piece->data());
        const http_status_t written = cupsWriteRequestData(server.get(), data, piece->size());
        if (written != HTTP_STATUS_CONTINUE) return failed("PO_GSTR_WRITE_PRINTER_FAIL", httpReason(written));
    }

    // The empty chunk ends the document's data; the answer that follows says
    // whether the server took the document.
    if (httpWrite2(server.get(), "", 0) < 0)
        return failed("PO_GSTR_END_PAGE_FAIL", osReason(httpError(server.get())));
    if (cupsFinishDocument(server.get(), queue.c_str()) > IPP_STATUS_OK_CONFLICTING)
        return failed("PO_GSTR_END_DOC_FAIL", serverReason());
    return Outcome::success();
}

}  // namespace kq
