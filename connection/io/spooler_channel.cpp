#include "connection/io/spooler_channel.h"

#include <cups/cups.h>

#include <cerrno>
#include <memory>

#include "connection/io/os_reason.h"

namespace kq {
namespace {

constexpr const char* kJobTitle = "Raw String";
constexpr int kConnectTimeoutMs = 30000;

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using HttpPtr = std::unique_ptr<http_t, HttpClose>;

struct DestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};

// A connection of our own per send: nothing stays open between sends.
HttpPtr connectToServer() {
    return HttpPtr{httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                kConnectTimeoutMs, nullptr)};
}

std::string serverReason() {
    const char* text = cupsLastErrorString();
    if (text != nullptr && *text != '\0') return text;
    return errno != 0 ? osReason(errno) : std::string{ippErrorString(cupsLastError())};
}

std::string httpReason(http_status_t status) {
    const std::string last = serverReason();
    return last.empty() ? httpStatus(status) : last;
}

void cancelJob(const std::string& queue, int job) {
    if (HttpPtr http = connectToServer()) cupsCancelJob2(http.get(), queue.c_str(), job, 0);
}

}  // namespace

std::vector<std::string> listSpoolerQueues() {
    std::vector<std::string> names;
    HttpPtr http = connectToServer();
    if (!http) return names;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(http.get(), &dests);
    for (int i = 0; i < count; ++i)
        if (dests[i].instance == nullptr) names.emplace_back(dests[i].name);
    cupsFreeDests(count, dests);
    return names;
}

Outcome SpoolerChannel::write(ByteView bytes) {
    HttpPtr http = connectToServer();
    if (!http) return Outcome::fail("PO_GSTR_OPEN_PRINTER_FAIL", serverReason());
    // An empty name would mean the server's default queue, not the one chosen.
    if (queue_.empty()) return Outcome::fail("PO_GSTR_OPEN_PRINTER_FAIL", "No printer queue chosen");
    const std::unique_ptr<cups_dest_t, DestFree> dest{cupsGetNamedDest(http.get(), queue_.c_str(), nullptr)};
    if (!dest) return Outcome::fail("PO_GSTR_OPEN_PRINTER_FAIL", serverReason());
    const std::string queue = dest->name;

    const int job = cupsCreateJob(http.get(), queue.c_str(), kJobTitle, 0, nullptr);
    if (job == 0) return Outcome::fail("PO_GSTR_START_DOC_FAIL", serverReason());

    const http_status_t started =
        cupsStartDocument(http.get(), queue.c_str(), job, kJobTitle, CUPS_FORMAT_RAW, 1);
    if (started != HTTP_STATUS_CONTINUE) {
        const Outcome failed = Outcome::fail("PO_GSTR_START_PAGE_FAIL", httpReason(started));
        cancelJob(queue, job);
        return failed;
    }

    const auto* data = reinterpret_cast<const char*>(bytes.data());
    const http_status_t written = cupsWriteRequestData(http.get(), data, bytes.size());
    if (written != HTTP_STATUS_CONTINUE) {
        const Outcome failed = Outcome::fail("PO_GSTR_WRITE_PRINTER_FAIL", httpReason(written));
        cancelJob(queue, job);
        return failed;
    }

    // The empty chunk ends the document's data; the answer that follows says
    // whether the server took the document.
    if (httpWrite2(http.get(), "", 0) < 0) {
        const Outcome failed = Outcome::fail("PO_GSTR_END_PAGE_FAIL", osReason(httpError(http.get())));
        cancelJob(queue, job);
        return failed;
    }
    if (cupsFinishDocument(http.get(), queue.c_str()) > IPP_STATUS_OK_CONFLICTING) {
        const Outcome failed = Outcome::fail("PO_GSTR_END_DOC_FAIL", serverReason());
        cancelJob(queue, job);
        return failed;
    }
    return Outcome::success();
}

}  // namespace kq
