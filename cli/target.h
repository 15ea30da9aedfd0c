#pragma once
// The --to TARGET argument: which channel a run sends through. Reading the
// text and opening the target are two steps: a malformed TARGET is a usage
// error found before the command is built, while opening (a device search, a
// port read, a file emptied) waits until there is something to send, so a
// refused command leaves the target as it was.

#include <expected>
#include <functional>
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

// A TARGET whose text was found well formed; open() does the rest.
struct TargetPlan {
    std::function<TargetResult(TargetEnvironment&)> open;
};

using TargetPlanResult = std::expected<TargetPlan, TargetError>;

// Picks the form by its prefix and reads the text after it; touches nothing.
TargetPlanResult parseTarget(std::string_view text);

// One reader per form; each gets the text after its prefix.
TargetPlanResult parseTcpTarget(std::string_view hostAndPort);  // tcp://HOST[:PORT]
TargetPlanResult parseFileTarget(std::string_view path);        // file:PATH
// local_targets.cpp
TargetPlanResult parseSerialTarget(std::string_view deviceAndQuery);  // serial:DEVICE[?settings]
TargetPlanResult parseParallelTarget(std::string_view device);        // parallel:DEVICE
TargetPlanResult parseUsbTarget(std::string_view rest);               // usb, usb:DEVICE
TargetPlanResult parseCupsTarget(std::string_view queue);             // cups:QUEUE

struct HostAndPort {
    std::string host;
    std::uint16_t port = kRawPrintPort;
};
// "HOST" or "HOST:PORT" (port 9100 when omitted); nullopt when malformed,
// which includes a host holding a blank or a control character.
std::optional<HostAndPort> splitHostAndPort(std::string_view text);

// A malformed TARGET.
inline std::unexpected<TargetError> badTarget(std::string message) {
    return std::unexpected(TargetError{2, std::move(message)});
}

}  // namespace kq::cli
