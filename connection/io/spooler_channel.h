#pragma once
// Spooler queues through CUPS: the list of queues, and a raw job per send.
// The server is the one libcups finds (CUPS_SERVER, client.conf, the local
// socket). Every connection has a time limit: a server that accepts and then
// never answers ends the call with "the print server did not answer".

#include <chrono>
#include <expected>
#include <stop_token>
#include <string>
#include <vector>

#include "connection/model/channel.h"

namespace kq {

// How long the print server may stay silent (and how long connecting to it
// may take) before a call gives up.
inline constexpr std::chrono::milliseconds kDefaultServerAnswerTimeout{15'000};

// The queue names in the server's order, or why they could not be read.
using QueueListing = std::expected<std::vector<std::string>, std::string>;

// Empty when no server can be reached (a machine without CUPS has no
// queues); the text of "PO_GSTR_PRINT_SERVER_NO_ANSWER" when the server did
// not answer within `answerTimeout` in all; why libcups cannot be loaded
// when it cannot (sends then fail with "PO_GSTR_OPEN_PRINTER_FAIL" and that
// reason). A stop request gives up early.
// Instances ("queue/instance") are left out: they share the queue.
QueueListing listSpoolerQueues(std::chrono::milliseconds answerTimeout = kDefaultServerAnswerTimeout,
                               std::stop_token stop = {});

// One raw job, "Raw String", holding the bytes as one document. Failures:
// "PO_GSTR_OPEN_PRINTER_FAIL" (no server or no such queue),
// "PO_GSTR_START_DOC_FAIL" (job refused), "PO_GSTR_START_PAGE_FAIL" (document
// refused), "PO_GSTR_WRITE_PRINTER_FAIL" (data not delivered),
// "PO_GSTR_END_PAGE_FAIL" (data could not be completed),
// "PO_GSTR_END_DOC_FAIL" (the server did not accept the finished document);
// each with the server's words, or "the print server did not answer" after
// `answerTimeout` of silence. A job that fails after it was created is
// cancelled, so no half command reaches the printer.
class SpoolerChannel : public Channel {
public:
    explicit SpoolerChannel(std::string queue,
                            std::chrono::milliseconds answerTimeout = kDefaultServerAnswerTimeout)
        : queue_(std::move(queue)), answerTimeout_(answerTimeout) {}

    using Channel::write;
    Outcome write(Payload& payload) override;

private:
    std::string queue_;
    std::chrono::milliseconds answerTimeout_;
};

}  // namespace kq
