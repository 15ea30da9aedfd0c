#pragma once
// The real channels of this machine, picked by the connection kind.

#include <memory>

#include "connection/channel.h"
#include "connection/connection_settings.h"
#include "connection/tcp_exchange.h"

namespace kq {

class SystemChannels : public ChannelProvider {
public:
    explicit SystemChannels(ConnectionSettings& settings, TcpExchangeOptions network = {})
        : settings_(settings), network_(std::move(network)) {}

    // nullptr for a kind without a channel.
    std::unique_ptr<Channel> channelFor(const ConnectionRecord& record) override;

    // Where the network channel's diagnostic lines go, its port and time-outs.
    void setNetworkOptions(TcpExchangeOptions options) { network_ = std::move(options); }

private:
    ConnectionSettings& settings_;
    TcpExchangeOptions network_;
};

}  // namespace kq
