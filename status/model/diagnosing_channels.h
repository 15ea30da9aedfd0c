#pragma once
// Channels that explain their failures: when a send fails in a way the
// connection doctor can explain (a permission refused, a device another
// program holds, an address nobody answers at), its findings become the
// outcome's details, which the failure's message shows behind a button.
// Other outcomes pass unchanged.
//
// The doctor runs inside the send, on the send worker, so its checks (a
// connection attempt, a look through /proc) never hold up the window.

#include <functional>
#include <vector>

#include "connection/model/channel.h"
#include "status/model/doctor_finding.h"

namespace kq {

// EACCES and EPERM, EBUSY, and the errors of an address nobody answers at.
bool worthDiagnosing(int systemError);

class DiagnosingChannels : public ChannelProvider {
public:
    using Diagnose = std::function<std::vector<Finding>(const ConnectionRecord& record)>;

    DiagnosingChannels(ChannelProvider& channels, Diagnose diagnose)
        : channels_(channels), diagnose_(std::move(diagnose)) {}

    std::unique_ptr<Channel> channelFor(const ConnectionRecord& record) override;

private:
    ChannelProvider& channels_;
    Diagnose diagnose_;
};

}  // namespace kq
