#pragma once
// A channel provider whose writes wait at a gate until the test opens it,
// standing in for a printer that is slow to answer. At the gate a write
// tells that it waits for the printer, as the network channel does.

#include <condition_variable>
#include <mutex>

#include "support/recording_channel.h"

namespace kq::test {

class GatedChannels : public ChannelProvider {
public:
    std::unique_ptr<Channel> channelFor(const ConnectionRecord& record) override {
        return std::make_unique<GatedChannel>(*this, recorder_.channelFor(record));
    }
    void open() {
        std::scoped_lock lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    int waiting() const {
        std::scoped_lock lock(mutex_);
        return waiting_;
    }
    RecordingChannels& recorder() { return recorder_; }

private:
    class GatedChannel : public Channel {
    public:
        GatedChannel(GatedChannels& owner, std::unique_ptr<Channel> inner)
            : owner_(owner), inner_(std::move(inner)) {}
        using Channel::write;
        void setPhaseListener(SendPhaseListener listener) override { phases_ = std::move(listener); }
        Outcome write(Payload& payload) override {
            if (phases_) phases_(SendPhase::WaitingForClose);
            std::unique_lock lock(owner_.mutex_);
            ++owner_.waiting_;
            owner_.changed_.wait(lock, [this] { return owner_.open_; });
            --owner_.waiting_;
            lock.unlock();
            return inner_->write(payload);
        }

    private:
        GatedChannels& owner_;
        std::unique_ptr<Channel> inner_;
        SendPhaseListener phases_;
    };

    RecordingChannels recorder_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int waiting_ = 0;
};

}  // namespace kq::test
