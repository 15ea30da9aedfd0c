#include "status/io/queue_probe.h"

#include "connection/io/cups_library.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace kq {
namespace {

constexpr int kConnectTimeoutMs = 10000;

struct DestFree {
    void operator()(cups_dest_t* dest) const { cups().freeDests(1, dest); }
};

std::string option(const cups_dest_t& dest, const char* name) {
    const char* value = cups().getOption(name, dest.num_options, dest.options);
    return value != nullptr ? value : "";
}

std::string lastError() {
    const char* text = cups().lastErrorString();
    if (text != nullptr && *text != '\0') return text;
    return errno != 0 ? std::strerror(errno) : "unknown error";
}

}  // namespace

QueueFacts probeQueue(const std::string& queue) {
    QueueFacts facts;
    facts.name = queue;
    if (!cupsLibrary()) {
        facts.libraryError = cupsLibrary().error();
        return facts;
    }
    const HttpConnection http = connectToServer(kConnectTimeoutMs);
    if (!http) {
        facts.serverError = lastError();
        return facts;
    }
    // An empty name would ask for the default queue.
    if (queue.empty()) return facts;
    const std::unique_ptr<cups_dest_t, DestFree> dest{
        cups().getNamedDest(http.get(), queue.c_str(), nullptr)};
    if (!dest) return facts;
    facts.exists = true;
    // IPP printer-state 5 is "stopped": jobs are held until the queue is enabled.
    facts.enabled = option(*dest, "printer-state") != "5";
    facts.accepting = option(*dest, "printer-is-accepting-jobs") != "false";
    facts.makeAndModel = option(*dest, "printer-make-and-model");
    facts.deviceUri = option(*dest, "device-uri");

    // A queue with a driver has a PPD; a raw queue has none.
    const std::string ppd = std::string{"/printers/"} + dest->name + ".ppd";
    const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    facts.raw = cups().getFd(http.get(), ppd.c_str(), sink) == HTTP_STATUS_NOT_FOUND;
    if (sink >= 0) ::close(sink);
    return facts;
}

}  // namespace kq
