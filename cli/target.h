#pragma once
// The --to TARGET argument: which channel a run sends through. Each form of
// TARGET has an opener; openTarget() picks it by the form's prefix.

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "connection/io/tcp_exchange.h"
#include "connection/model/channel.h"
#include "connection/model/connection_record.h"

namespace kq {
class ConnectionSettings;
}

namespace kq::cli {

struct Target {
    ConnectionRecord record;                    // what the send operation sees
    std::unique_ptr<ChannelProvider> channels;  // where the bytes go
};

struct TargetError {
    int exitStatus;  // 2: a malformed TARGET; 3: a target that cannot be used
    std::string message;
};

using TargetResult = std::expected<Target, TargetError>;

// What an opener may fill or use: the run's connection settings (printer
// address, serial line settings) and the network time-outs.
struct TargetEnvironment {
    ConnectionSettings& settings;
    TcpExchangeOptions network;
};

TargetResult openTarget(std::string_view text, TargetEnvironment& environment);

// Openers, one per form; each gets the text after its prefix.
TargetResult openTcpTarget(std::string_view hostAndPort,
                           TargetEnvironment& environment);                          // tcp://HOST[:PORT]
TargetResult openFileTarget(std::string_view path, TargetEnvironment& environment);  // file:PATH
// local_targets.cpp
TargetResult openSerialTarget(std::string_view deviceAndQuery, TargetEnvironment& environment);  // serial:...
TargetResult openParallelTarget(std::string_view device, TargetEnvironment& environment);  // parallel:DEVICE
TargetResult openUsbTarget(std::string_view rest, TargetEnvironment& environment);         // usb, usb:DEVICE
TargetResult openCupsTarget(std::string_view queue, TargetEnvironment& environment);       // cups:QUEUE

struct HostAndPort {
    std::string host;
    std::uint16_t port = kRawPrintPort;
};
// "HOST" or "HOST:PORT" (port 9100 when omitted); nullopt when malformed.
std::optional<HostAndPort> splitHostAndPort(std::string_view text);

// A malformed TARGET.
inline std::unexpected<TargetError> badTarget(std::string message) {
    return std::unexpected(TargetError{2, std::move(message)});
}

}  // namespace kq::cli
