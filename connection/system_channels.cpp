#include "connection/system_channels.h"

#include "connection/network_channel.h"

namespace kq {

std::unique_ptr<Channel> SystemChannels::channelFor(const ConnectionRecord& record) {
    switch (record.kind) {
        case ConnectionKind::Network: return makeNetworkChannel(settings_, network_);
        default: break;
    }
    return nullptr;
}

}  // namespace kq
