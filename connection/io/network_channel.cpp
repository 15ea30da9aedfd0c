#include "connection/io/network_channel.h"

namespace kq {

Outcome NetworkChannel::write(ByteView bytes) {
    const SendSegment segment{bytes};
    const auto result = tcpExchange(settings_.printerAddress(), std::span{&segment, 1}, options_);
    if (!result) return Outcome::fail("PO_GSTR_SET_FAIL", result.error().message());
    return Outcome::success();
}

std::unique_ptr<Channel> makeNetworkChannel(const ConnectionSettings& settings, TcpExchangeOptions options) {
    return std::make_unique<NetworkChannel>(settings, std::move(options));
}

}  // namespace kq
