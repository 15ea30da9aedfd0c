#pragma once
// Spooler queues through CUPS: the list of queues, and a raw job per send.
// The server is the one libcups finds (CUPS_SERVER, client.conf, the local
// socket).

#include <string>
#include <vector>

#include "connection/model/channel.h"

namespace kq {

// The queue names in the server's order; empty when the server cannot be
// reached. Instances ("queue/instance") are left out: they share the queue.
std::vector<std::string> listSpoolerQueues();

// One raw job, "Raw String", holding the bytes as one document. Failures:
// "PO_GSTR_OPEN_PRINTER_FAIL" (no server or no such queue),
// "PO_GSTR_START_DOC_FAIL" (job refused), "PO_GSTR_START_PAGE_FAIL" (document
// refused), "PO_GSTR_WRITE_PRINTER_FAIL" (data not delivered),
// "PO_GSTR_END_PAGE_FAIL" (data could not be completed),
// "PO_GSTR_END_DOC_FAIL" (the server did not accept the finished document);
// each with the server's words. A job that fails after it was created is
// cancelled, so no half command reaches the printer.
class SpoolerChannel : public Channel {
public:
    explicit SpoolerChannel(std::string queue) : queue_(std::move(queue)) {}

    Outcome write(ByteView bytes) override;

private:
    std::string queue_;
};

}  // namespace kq
