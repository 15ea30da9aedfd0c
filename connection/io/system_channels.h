#pragma once
// The real channels of this machine, picked by the connection kind.

#include <memory>

#include "connection/io/tcp_exchange.h"
#include "connection/model/channel.h"
#include "connection/model/connection_settings.h"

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
