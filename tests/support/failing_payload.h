#pragma once
// A payload that gives some pieces and then fails, standing in for a file
// that stops reading in the middle of a send.

#include "connection/model/payload.h"

namespace kq::test {

class FailingPayload final : public Payload {
public:
    FailingPayload(Bytes good, std::uint64_t announced) : good_(std::move(good)), announced_(announced) {}
    std::uint64_t size() const override { return announced_; }
    std::expected<ByteView, Outcome> next() override {
        if (!given_) {
            given_ = true;
            return ByteView{good_};
        }
        return std::unexpected(Outcome::fail("PO_GSTR_INVALID_FIRMWARE", "read failed"));
    }

private:
    Bytes good_;
    std::uint64_t announced_;
    bool given_ = false;
};

}  // namespace kq::test
