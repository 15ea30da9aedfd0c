// A printer's answers to the status requests, as any connection may deliver
// them: status bytes, foreign bytes, silences, a close, a read error. The
// query must end with a status only the four answers make, or a failure
// that says what came.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "status/model/status_json.h"
#include "status/model/status_query.h"
#include "status/model/status_text.h"

namespace {

// Reads its script: a byte is an answer, except that 0xFF starts an event
// (0xFF 0: the byte 0xFF; 1: silence; 2: closed; else a read error). The
// script's end is a close.
class ScriptedLink : public kq::StatusLink {
public:
    ScriptedLink(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::error_code send(kq::ByteView bytes) override {
        sent_.push_back(kq::Bytes{bytes.begin(), bytes.end()});
        return {};
    }
    kq::LinkRead readByte(std::chrono::milliseconds) override {
        if (at_ >= size_) return kq::LinkRead::closed();
        const std::uint8_t b = data_[at_++];
        if (b != 0xFF) return kq::LinkRead::of(b);
        if (at_ >= size_) return kq::LinkRead::closed();
        switch (data_[at_++]) {
            case 0:
                return kq::LinkRead::of(0xFF);
            case 1:
                return kq::LinkRead::timedOut();
            case 2:
                return kq::LinkRead::closed();
            default:
                return kq::LinkRead::failed(std::make_error_code(std::errc::io_error));
        }
    }
    const std::vector<kq::Bytes>& sent() const { return sent_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    std::vector<kq::Bytes> sent_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScriptedLink link{data, size};
    // A long time-out: the script never waits, and a short one could expire
    // between two reads on a slow machine.
    const auto result = kq::queryStatus(link, std::chrono::hours{1});
    const auto& sent = link.sent();
    if (sent.size() > kq::kStatusRequests.size()) std::abort();
    for (std::size_t i = 0; i < sent.size(); ++i)
        if (sent[i] != kq::statusRequestBytes(kq::kStatusRequests[i])) std::abort();
    if (!result) {
        if (kq::failureText(result.error()).empty()) std::abort();
        return 0;
    }
    if (sent.size() != kq::kStatusRequests.size()) std::abort();
    for (const std::uint8_t reply : result->replies())
        if (!kq::isStatusReply(reply)) std::abort();
    if (kq::statusLines(*result).empty() || kq::statusSummary(*result).empty()) std::abort();
    static_cast<void>(kq::statusJson(*result));
    // Decoding the same four bytes again gives the same status.
    const auto again = kq::PrinterStatus::fromReplies(result->replies());
    if (!again || *again != *result) std::abort();
    return 0;
}
