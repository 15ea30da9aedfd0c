/*
 * Builds the channel for a connection record from its kind. The network and serial channels share
 * the held connection settings, and the network channel also takes the network options. The
 * parallel, USB and spooler channels get only the record's target.
 */
#include "connection/system_channels.h"

#include "connection/network_channel.h"
#include "connection/parallel_channel.h"
#include "connection/serial_channel.h"
#include "connection/spooler_channel.h"
#include "connection/usb_channel.h"

namespace kq {

std::unique_ptr<Channel> SystemChannels::channelFor(const ConnectionRecord& record) {
    switch (record.kind) {
        case ConnectionKind::Network:
            return makeNetworkChannel(settings_, network_);
        case ConnectionKind::Serial:
            return std::make_unique<SerialChannel>(record.target, settings_);
        case ConnectionKind::Parallel:
            return std::make_unique<ParallelChannel>(record.target);
        case ConnectionKind::Usb:
            return std::make_unique<UsbChannel>(record.target);
        case ConnectionKind::Spooler:
            return std::make_unique<SpoolerChannel>(record.target);
        // A kind with no case falls through to nullptr, so a caller must check the result before
        // writing.
        default:
            break;
    }
    return nullptr;
}

}  // namespace kq
