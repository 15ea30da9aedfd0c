#pragma once
// The send operation's channel to a network printer: one TCP exchange with the
// printer address of the connection settings, one segment.

#include <memory>

#include "connection/io/tcp_exchange.h"
#include "connection/model/channel.h"
#include "connection/model/connection_settings.h"

namespace kq {

class NetworkChannel : public Channel {
public:
    // The address is read at each write, so a changed address takes effect at
    // the next send.
    NetworkChannel(const ConnectionSettings& settings, TcpExchangeOptions options)
        : settings_(settings), options_(std::move(options)) {}

    using Channel::write;
    // Any failure of the exchange is "Set fail", with the system's reason.
    Outcome write(Payload& payload) override;
    // Tells WaitingForClose once the bytes are out and the printer is to close.
    void setPhaseListener(SendPhaseListener listener) override { phases_ = std::move(listener); }

private:
    const ConnectionSettings& settings_;
    TcpExchangeOptions options_;
    SendPhaseListener phases_;
};

std::unique_ptr<Channel> makeNetworkChannel(const ConnectionSettings& settings,
                                            TcpExchangeOptions options = {});

}  // namespace kq
