/*
 * Turns --to text into a TargetPlan in two steps. parseTarget matches the text against the kForms
 * prefix table and hands the rest to that form's parser. The parser checks the text and returns a
 * plan whose open() lambda captures the parsed values. Channels and settings are touched only when
 * open() runs with a TargetEnvironment.
 */
#include "cli/target.h"

#include <algorithm>
#include <array>

#include "catalog/catalog.h"
#include "cli/file_channel.h"
#include "cli/numbers.h"
#include "connection/io/system_channels.h"
#include "connection/model/connection_settings.h"

namespace kq::cli {
namespace {

// One row of the prefix table: the prefix and the parser that gets the text after it.
struct TargetForm {
    std::string_view prefix;
    TargetPlanResult (*parse)(std::string_view rest);
};

// Longer prefixes first where one starts another.
constexpr std::array kForms{
    TargetForm{"tcp://", parseTcpTarget},     TargetForm{"file:", parseFileTarget},
    TargetForm{"serial:", parseSerialTarget}, TargetForm{"parallel:", parseParallelTarget},
    TargetForm{"cups:", parseCupsTarget},     TargetForm{"usb", parseUsbTarget},  // "usb" and "usb:DEVICE"
};

// Blanks and control characters never belong to a host name or address.
bool isHostText(std::string_view host) {
    // Bytes 0x00 to 0x20 cover the space and the C0 controls, and 0x7F is DEL; an empty host also
    // fails.
    return !host.empty() && std::ranges::none_of(host, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
}

}  // namespace

// The first matching prefix wins. Because "usb" has no colon, any text starting with "usb" goes to
// parseUsbTarget with the rest, for example "usb:lp0" gives ":lp0".
TargetPlanResult parseTarget(std::string_view text) {
    for (const auto& form : kForms)
        if (text.starts_with(form.prefix)) return form.parse(text.substr(form.prefix.size()));
    return badTarget(
        "unknown target '" + std::string{text} +
        "' (tcp://HOST[:PORT], serial:DEVICE, parallel:DEVICE, usb[:DEVICE], cups:QUEUE, file:PATH)");
}

// The split is at the last colon, so "printer:9100" gives host "printer" and port 9100. A port of
// 0, one above 65535 or one that is not a number rejects the whole text.
std::optional<HostAndPort> splitHostAndPort(std::string_view text) {
    // With no colon the whole text is the host and the port keeps its default.
    HostAndPort result{std::string{text}};
    if (const auto colon = text.rfind(':'); colon != std::string_view::npos) {
        const auto port = parseNumber(text.substr(colon + 1));
        if (!port || *port == 0 || *port > 65535) return std::nullopt;
        result = {std::string{text.substr(0, colon)}, static_cast<std::uint16_t>(*port)};
    }
    if (!isHostText(result.host)) return std::nullopt;
    return result;
}

TargetPlanResult parseTcpTarget(std::string_view hostAndPort) {
    auto address = splitHostAndPort(hostAndPort);
    if (!address) return badTarget("tcp:// needs a host and an optional port 1..65535: tcp://HOST[:PORT]");
    // The lambda copies the run's network options and only changes their port. It writes the host
    // into the shared settings, which SystemChannels then uses.
    return TargetPlan{[address = std::move(*address)](TargetEnvironment& environment) -> TargetResult {
        auto network = environment.network;
        network.port = address.port;
        environment.settings.setPrinterAddress(address.host);
        return Target{{ConnectionKind::Network, "Ethernet"},
                      std::make_unique<SystemChannels>(environment.settings, std::move(network))};
    }};
}

TargetPlanResult parseFileTarget(std::string_view path) {
    if (path.empty()) return badTarget("file: needs a path: file:PATH");
    // The file is emptied only when open() runs, not while parsing. A failed truncation becomes
    // exit status 3 with the catalog text and the system's reason.
    return TargetPlan{[file = std::filesystem::path{path}](TargetEnvironment&) -> TargetResult {
        if (const Outcome truncated = truncateFile(file); !truncated.ok())
            return std::unexpected(TargetError{3, text(*truncated.failure) + ": " + truncated.reason});
        // A file takes the bytes as they are, like a parallel port: no line
        // settings, no reply.
        return Target{{ConnectionKind::Parallel, file.string()}, std::make_unique<FileChannels>(file)};
    }};
}

}  // namespace kq::cli
