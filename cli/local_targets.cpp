// The local channels' targets: serial:DEVICE[?settings], parallel:DEVICE,
// usb[:DEVICE] and cups:QUEUE.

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

Target systemTarget(ConnectionKind kind, std::string target, TargetEnvironment& environment) {
    return Target{{kind, std::move(target)},
                  std::make_unique<SystemChannels>(environment.settings, environment.network)};
}

std::unexpected<TargetError> unusable(MessageId message, const std::string& reason) {
    return std::unexpected(TargetError{3, text(message) + (reason.empty() ? "" : ": " + reason)});
}

// One "key=value" of the serial query applied to `settings`; false when the
// key or the value is not one of the documented ones.
bool applySerialSetting(std::string_view key, std::string_view value, LineSettings& settings) {
    if (key == "baud") {
        const auto baud = parseNumber(value);
        if (!baud || *baud > 4000000 || !isStandardBaudRate(static_cast<int>(*baud))) return false;
        settings.baud = static_cast<int>(*baud);
    } else if (key == "data") {
        if (value != "7" && value != "8") return false;
        settings.dataBits = value == "7" ? 7 : 8;
    } else if (key == "parity") {
        if (value == "none")
            settings.parity = Parity::None;
        else if (value == "odd")
            settings.parity = Parity::Odd;
        else if (value == "even")
            settings.parity = Parity::Even;
        else
            return false;
    } else if (key == "stop") {
        if (value != "1" && value != "2") return false;
        settings.stopBits = value == "1" ? StopBits::One : StopBits::Two;
    } else if (key == "flow") {
        if (value == "none")
            settings.flow = FlowControl::None;
        else if (value == "xonxoff")
            settings.flow = FlowControl::XonXoff;
        else if (value == "hardware")
            settings.flow = FlowControl::Hardware;
        else
            return false;
    } else {
        return false;
    }
    return true;
}

}  // namespace

TargetResult openSerialTarget(std::string_view text, TargetEnvironment& environment) {
    const auto question = text.find('?');
    const std::string device{text.substr(0, question)};
    if (device.empty()) return badTarget("serial: needs a device: serial:DEVICE[?baud=N&...]");

    // Settings the query leaves out keep what the port has now.
    auto port = openSerialPort(deviceNameOf(device));
    if (port.failure) return unusable(*port.failure->failure, port.failure->reason);
    const auto current = readLineSettings(port.fd.get());
    if (!current) return unusable("PO_GSTR_SET_COM_FAIL", osReason(current.error(), kSerialGroup));
    port.fd.close();

    LineSettings settings = *current;
    std::string_view query =
        question == std::string_view::npos ? std::string_view{} : text.substr(question + 1);
    while (!query.empty()) {
        const auto amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        const auto equals = pair.find('=');
        if (equals == std::string_view::npos ||
            !applySerialSetting(pair.substr(0, equals), pair.substr(equals + 1), settings))
            return badTarget(
                "bad serial setting '" + std::string{pair} +
                "' (baud=N, data=7|8, parity=none|odd|even, stop=1|2, flow=none|xonxoff|hardware)");
    }
    environment.settings.setSavedSerial(settings);
    return systemTarget(ConnectionKind::Serial, device, environment);
}

TargetResult openParallelTarget(std::string_view device, TargetEnvironment& environment) {
    if (device.empty()) return badTarget("parallel: needs a device: parallel:DEVICE");
    return systemTarget(ConnectionKind::Parallel, std::string{device}, environment);
}

TargetResult openUsbTarget(std::string_view rest, TargetEnvironment& environment) {
    if (rest.empty()) {
        const auto found = findUsbPrinter();
        if (!found) return unusable("PO_GSTR_OPEN_USB_FAIL", "no USB printer 0FE6:811E found");
        return systemTarget(ConnectionKind::Usb, *found, environment);
    }
    if (!rest.starts_with(':') || rest.size() == 1) return badTarget("usb target: usb or usb:DEVICE");
    return systemTarget(ConnectionKind::Usb, std::string{rest.substr(1)}, environment);
}

TargetResult openCupsTarget(std::string_view queue, TargetEnvironment& environment) {
    if (queue.empty()) return badTarget("cups: needs a queue: cups:QUEUE");
    return systemTarget(ConnectionKind::Spooler, std::string{queue}, environment);
}

}  // namespace kq::cli
