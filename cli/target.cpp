#include "cli/target.h"

#include <array>

#include "catalog/catalog.h"
#include "cli/file_channel.h"
#include "cli/numbers.h"
#include "connection/io/system_channels.h"
#include "connection/model/connection_settings.h"

namespace kq::cli {
namespace {

struct TargetForm {
    std::string_view prefix;
    TargetResult (*open)(std::string_view rest, TargetEnvironment& environment);
};

// Longer prefixes first where one starts another.
constexpr std::array kForms{
    TargetForm{"tcp://", openTcpTarget},     TargetForm{"file:", openFileTarget},
    TargetForm{"serial:", openSerialTarget}, TargetForm{"parallel:", openParallelTarget},
    TargetForm{"cups:", openCupsTarget},     TargetForm{"usb", openUsbTarget},  // "usb" and "usb:DEVICE"
};

}  // namespace

TargetResult openTarget(std::string_view text, TargetEnvironment& environment) {
    for (const auto& form : kForms)
        if (text.starts_with(form.prefix)) return form.open(text.substr(form.prefix.size()), environment);
    return badTarget(
        "unknown target '" + std::string{text} +
        "' (tcp://HOST[:PORT], serial:DEVICE, parallel:DEVICE, usb[:DEVICE], cups:QUEUE, file:PATH)");
}

std::optional<HostAndPort> splitHostAndPort(std::string_view text) {
    HostAndPort result{std::string{text}};
    if (const auto colon = text.rfind(':'); colon != std::string_view::npos) {
        const auto port = parseNumber(text.substr(colon + 1));
        if (!port || *port == 0 || *port > 65535) return std::nullopt;
        result = {std::string{text.substr(0, colon)}, static_cast<std::uint16_t>(*port)};
    }
    if (result.host.empty()) return std::nullopt;
    return result;
}

TargetResult openTcpTarget(std::string_view hostAndPort, TargetEnvironment& environment) {
    const auto address = splitHostAndPort(hostAndPort);
    if (!address) return badTarget("tcp:// needs a host and an optional port 1..65535: tcp://HOST[:PORT]");
    auto network = environment.network;
    network.port = address->port;
    environment.settings.setPrinterAddress(address->host);
    return Target{{ConnectionKind::Network, "Ethernet"},
                  std::make_unique<SystemChannels>(environment.settings, std::move(network))};
}

TargetResult openFileTarget(std::string_view path, TargetEnvironment&) {
    if (path.empty()) return badTarget("file: needs a path: file:PATH");
    const std::filesystem::path file{path};
    if (const Outcome truncated = truncateFile(file); !truncated.ok())
        return std::unexpected(TargetError{3, text(*truncated.failure) + ": " + truncated.reason});
    // A file takes the bytes as they are, like a parallel port: no line
    // settings, no reply.
    return Target{{ConnectionKind::Parallel, std::string{path}}, std::make_unique<FileChannels>(file)};
}

}  // namespace kq::cli
