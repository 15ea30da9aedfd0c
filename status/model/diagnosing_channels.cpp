/*
 * Wraps each channel from another provider. When a write fails with a system error that
 * worthDiagnosing accepts, the doctor's findings, as text, replace the outcome's details. The
 * diagnosis runs synchronously inside write, after the wrapped write has returned.
 */
#include "status/model/diagnosing_channels.h"

#include <cerrno>

namespace kq {
namespace {

class DiagnosingChannel : public Channel {
public:
    DiagnosingChannel(std::unique_ptr<Channel> channel, ConnectionRecord record,
                      const DiagnosingChannels::Diagnose& diagnose)
        : channel_(std::move(channel)), record_(std::move(record)), diagnose_(diagnose) {}

    // The wrapped channel tells its phases itself.
    void setPhaseListener(SendPhaseListener listener) override {
        channel_->setPhaseListener(std::move(listener));
    }

    using Channel::write;
    Outcome write(Payload& payload) override {
        Outcome outcome = channel_->write(payload);
        // An empty diagnose_ skips the diagnosis; successful or other failed outcomes pass through
        // untouched.
        if (!outcome.ok() && diagnose_ && worthDiagnosing(outcome.systemError))
            outcome.details = findingsText(diagnose_(record_));
        return outcome;
    }

private:
    std::unique_ptr<Channel> channel_;
    ConnectionRecord record_;
    // Refers to the provider's own member, so the DiagnosingChannels must outlive every channel it
    // hands out.
    const DiagnosingChannels::Diagnose& diagnose_;
};

}  // namespace

bool worthDiagnosing(int systemError) {
    switch (systemError) {
        case EACCES:
        case EPERM:
        case EBUSY:
        case ECONNREFUSED:
        case ETIMEDOUT:
        case EHOSTUNREACH:
        case ENETUNREACH:
        case EHOSTDOWN:
        case ENETDOWN:
            return true;
        default:
            return false;
    }
}

std::unique_ptr<Channel> DiagnosingChannels::channelFor(const ConnectionRecord& record) {
    auto channel = channels_.channelFor(record);
    // A null channel from the wrapped provider is passed on as null.
    if (!channel) return nullptr;
    return std::make_unique<DiagnosingChannel>(std::move(channel), record, diagnose_);
}

}  // namespace kq
