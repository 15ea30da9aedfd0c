/*
 * channelFor returns a new RecordingChannel for each record, and each channel keeps a reference to
 * the provider, so the provider must outlive its channels. Every channel shares the provider's
 * mutex, write list and pending failure. Once failWith is called, every later write returns that
 * outcome and records nothing; clear() empties only the list of writes and leaves the failure in
 * place.
 */
#pragma once
// A channel provider that records every write instead of reaching a printer,
// and can be told to fail the next writes.

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "connection/model/channel.h"

namespace kq::test {

class RecordingChannels : public ChannelProvider {
public:
    struct Write {
        ConnectionRecord record;
        Bytes bytes;
    };

    std::unique_ptr<Channel> channelFor(const ConnectionRecord& record) override {
        return std::make_unique<RecordingChannel>(*this, record);
    }

    void failWith(Outcome outcome) {
        std::scoped_lock lock(mutex_);
        failure_ = std::move(outcome);
    }
    std::vector<Write> writes() const {
        std::scoped_lock lock(mutex_);
        return writes_;
    }
    // Builds on the copy from writes(), so the lock is held once and only for the copy.
    std::vector<Bytes> sentBytes() const {
        std::vector<Bytes> out;
        for (const auto& w : writes()) out.push_back(w.bytes);
        return out;
    }
    void clear() {
        std::scoped_lock lock(mutex_);
        writes_.clear();
    }

private:
    class RecordingChannel : public Channel {
    public:
        RecordingChannel(RecordingChannels& owner, ConnectionRecord record)
            : owner_(owner), record_(std::move(record)) {}
        using Channel::write;
        // The lock is released while the payload is drained, so next() never runs under it.
        // Draining stops at the first empty piece; an error from next() is returned as it is and
        // nothing is recorded.
        Outcome write(Payload& payload) override {
            {
                std::scoped_lock lock(owner_.mutex_);
                if (owner_.failure_) return *owner_.failure_;
            }
            Bytes bytes;
            for (;;) {
                auto piece = payload.next();
                if (!piece) return piece.error();
                if (piece->empty()) break;
                bytes.insert(bytes.end(), piece->begin(), piece->end());
            }
            std::scoped_lock lock(owner_.mutex_);
            owner_.writes_.push_back({record_, std::move(bytes)});
            return Outcome::success();
        }

    private:
        RecordingChannels& owner_;
        ConnectionRecord record_;
    };

    mutable std::mutex mutex_;
    std::vector<Write> writes_;
    std::optional<Outcome> failure_;
};

}  // namespace kq::test
