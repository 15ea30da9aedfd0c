// The local channels' targets: serial:DEVICE[?settings], parallel:DEVICE,
// usb[:DEVICE] and cups:QUEUE.

#include <optional>
#include <string>
#include <string_view>

#include "catalog/catalog.h"
#include "cli/numbers.h"
#include "cli/target.h"
#include "connection/io/line_settings_io.h"
#include "connection/io/os_reason.h"
#include "connection/io/port_name.h"
#include "connection/io/serial_channel.h"
#include "connection/io/system_channels.h"
#include "connection/io/usb_printer_search.h"
#include "connection/model/connection_settings.h"

namespace kq::cli {
namespace {

// Every local target ends up with the same channel set. The kind and target text become the
// record, and the channels get the environment's settings and network options. This is why
// openSerial stores the line settings before it calls this.
Target systemTarget(ConnectionKind kind, std::string target, TargetEnvironment& environment) {
    return Target{{kind, std::move(target)},
                  std::make_unique<SystemChannels>(environment.settings, environment.network)};
}

// Open failures carry exit status 3 and the catalog text of the message. A non-empty reason is
// added after a colon, so a reason "busy" gives the message text followed by ": busy".
std::unexpected<TargetError> unusable(MessageId message, const std::string& reason) {
    return std::unexpected(TargetError{3, text(message) + (reason.empty() ? "" : ": " + reason)});
}

// What a serial query sets; the settings it leaves out keep the port's own.
struct SerialQuery {
    // Each field stays empty unless its key appeared. When a key is given twice, the later pair
    // overwrites the earlier one.
    std::optional<int> baud;
    std::optional<int> dataBits;
    std::optional<Parity> parity;
    std::optional<StopBits> stopBits;
    std::optional<FlowControl> flow;

    // Unset fields fall back to what settings already holds. So a query of only baud=9600 changes
    // the baud and keeps the port's data bits, parity, stop bits and flow.
    void applyTo(LineSettings& settings) const {
        settings.baud = baud.value_or(settings.baud);
        settings.dataBits = dataBits.value_or(settings.dataBits);
        settings.parity = parity.value_or(settings.parity);
        settings.stopBits = stopBits.value_or(settings.stopBits);
        settings.flow = flow.value_or(settings.flow);
    }
};

// One "key=value" of the serial query into `query`; false when the key or
// the value is not one of the documented ones.
bool readSerialSetting(std::string_view key, std::string_view value, SerialQuery& query) {
    if (key == "baud") {
        const auto baud = parseNumber(value);
        // The value must parse, be at most 4000000 and pass the standard-rate check. The bound is
        // tested first, so the cast to int only ever sees values up to 4000000.
        if (!baud || *baud > 4000000 || !isStandardBaudRate(static_cast<int>(*baud))) return false;
        query.baud = static_cast<int>(*baud);
    } else if (key == "data") {
        if (value != "7" && value != "8") return false;
        query.dataBits = value == "7" ? 7 : 8;
    } else if (key == "parity") {
        if (value == "none")
            query.parity = Parity::None;
        else if (value == "odd")
            query.parity = Parity::Odd;
        else if (value == "even")
            query.parity = Parity::Even;
        else
            return false;
    } else if (key == "stop") {
        if (value != "1" && value != "2") return false;
        query.stopBits = value == "1" ? StopBits::One : StopBits::Two;
    } else if (key == "flow") {
        if (value == "none")
            query.flow = FlowControl::None;
        else if (value == "xonxoff")
            query.flow = FlowControl::XonXoff;
        else if (value == "hardware")
            query.flow = FlowControl::Hardware;
        else
            return false;
    } else {
        // An unknown key is refused like a bad value, so a misspelled key is never silently
        // ignored.
        return false;
    }
    return true;
}

// Splits the query on & and each pair on its first =, and an empty query gives a SerialQuery with
// nothing set. For "baud=9600&parity=even", the first pass reads baud=9600 and keeps
// "parity=even", which the second pass consumes. A pair with no = or a refused setting puts the
// whole pair into the usage message.
std::expected<SerialQuery, TargetError> readSerialQuery(std::string_view text) {
    SerialQuery query;
    while (!text.empty()) {
        const auto amp = text.find('&');
        const std::string_view pair = text.substr(0, amp);
        // With no further &, the remaining text is cleared and the loop ends after this pair. An
        // empty pair between two & has no = and is refused.
        text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
        const auto equals = pair.find('=');
        if (equals == std::string_view::npos ||
            !readSerialSetting(pair.substr(0, equals), pair.substr(equals + 1), query))
            return badTarget(
                "bad serial setting '" + std::string{pair} +
                "' (baud=N, data=7|8, parity=none|odd|even, stop=1|2, flow=none|xonxoff|hardware)");
    }
    return query;
}

// The port is opened only to read its current line settings and is closed before the query is
// applied. The merged settings are saved into environment.settings, which systemTarget then hands
// to the channels.
TargetResult openSerial(const std::string& device, const SerialQuery& query, TargetEnvironment& environment) {
    auto port = openSerialPort(deviceNameOf(device));
    // An open failure reports its own message and reason. A failure to read the settings reports
    // PO_GSTR_SET_COM_FAIL with the OS reason for the serial group.
    if (port.failure) return unusable(*port.failure->failure, port.failure->reason);
    auto settings = readLineSettings(port.fd.get());
    if (!settings) return unusable("PO_GSTR_SET_COM_FAIL", osReason(settings.error(), kSerialGroup));
    port.fd.close();
    query.applyTo(*settings);
    environment.settings.setSavedSerial(*settings);
    return systemTarget(ConnectionKind::Serial, device, environment);
}

// Nothing is opened here. The plan captures kind and target by value, and the channels are only
// created when the plan runs with an environment.
TargetPlan planFor(ConnectionKind kind, std::string target) {
    return {[kind, target = std::move(target)](TargetEnvironment& environment) -> TargetResult {
        return systemTarget(kind, target, environment);
    }};
}

}  // namespace

// Everything before ? is the device and everything after it is the query. For
// "/dev/ttyS0?baud=9600" the device is "/dev/ttyS0" and the query is "baud=9600". The query is
// checked now, so a bad setting is a usage error before any port is touched.
TargetPlanResult parseSerialTarget(std::string_view text) {
    const auto question = text.find('?');
    std::string device{text.substr(0, question)};
    if (device.empty()) return badTarget("serial: needs a device: serial:DEVICE[?baud=N&...]");
    auto query =
        readSerialQuery(question == std::string_view::npos ? std::string_view{} : text.substr(question + 1));
    if (!query) return std::unexpected(query.error());
    // Device and parsed query are copied into the plan, so the plan does not depend on the viewed
    // text outliving it.
    return TargetPlan{[device = std::move(device), query = *query](TargetEnvironment& environment) {
        return openSerial(device, query, environment);
    }};
}

TargetPlanResult parseParallelTarget(std::string_view device) {
    if (device.empty()) return badTarget("parallel: needs a device: parallel:DEVICE");
    return planFor(ConnectionKind::Parallel, std::string{device});
}

// Empty rest means a search when the plan opens, and ":DEVICE" names a device. Anything else,
// including a lone ":", is refused.
TargetPlanResult parseUsbTarget(std::string_view rest) {
    if (rest.empty())
        return TargetPlan{[](TargetEnvironment& environment) -> TargetResult {
            // The search runs when the plan opens, not at parse time, so the printer used is
            // whichever one is attached at that moment.
            const auto found = findUsbPrinter();
            if (!found) return unusable("PO_GSTR_OPEN_USB_FAIL", "no USB printer 0FE6:811E found");
            return systemTarget(ConnectionKind::Usb, *found, environment);
        }};
    if (!rest.starts_with(':') || rest.size() == 1) return badTarget("usb target: usb or usb:DEVICE");
    return planFor(ConnectionKind::Usb, std::string{rest.substr(1)});
}

TargetPlanResult parseCupsTarget(std::string_view queue) {
    // Apart from being non-empty, the queue name is not checked here; it goes out through the
    // spooler kind as given.
    if (queue.empty()) return badTarget("cups: needs a queue: cups:QUEUE");
    return planFor(ConnectionKind::Spooler, std::string{queue});
}

}  // namespace kq::cli
