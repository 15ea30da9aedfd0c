/*
 * Turns a connection record's kind into a fresh channel for this machine. The serial and network
 * channels get the shared connection settings; the others get only the record's target.
 */
#include "connection/io/system_channels.h"

#include "connection/io/network_channel.h"
#include "connection/io/parallel_channel.h"
#include "connection/io/serial_channel.h"
#include "connection/io/spooler_channel.h"
#include "connection/io/usb_channel.h"

namespace kq {

std::unique_ptr<Channel> SystemChannels::channelFor(const ConnectionRecord& record) {
    switch (record.kind) {
        case ConnectionKind::Network:
            return makeNetworkChannel(settings_, network_);
        case ConnectionKind::Serial:
            // SerialChannel keeps a reference to settings_, so it sees the saved serial settings
            // and must not outlive them.
            return std::make_unique<SerialChannel>(record.target, settings_);
        case ConnectionKind::Parallel:
            return std::make_unique<ParallelChannel>(record.target);
        case ConnectionKind::Usb:
            return std::make_unique<UsbChannel>(record.target);
        case ConnectionKind::Spooler:
            return std::make_unique<SpoolerChannel>(record.target);
        default:
            // Any other kind falls through to nullptr.
            break;
    }
    return nullptr;
}

}  // namespace kq
