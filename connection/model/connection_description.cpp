/*
 * Builds the texts that name a connection: lineSettingsText renders serial parameters, targetName
 * gives the short target, and describeConnection gives the full line, each choosing by the
 * record's kind and reading the network address or saved serial settings from ConnectionSettings.
 * The catalog texts take the record's target or these derived strings as arguments.
 * ConnectionNames wraps both with an optional settings pointer and falls back to the bare target,
 * or an empty line, when it has none.
 */
#include "connection/model/connection_description.h"

#include "catalog/text_arguments.h"
#include "connection/model/connection_settings.h"

namespace kq {
namespace {

// The raw print port every network send uses.
constexpr const char* kNetworkPort = "9100";

// Parity::None and any value outside the enum both end at 'N'.
char parityLetter(Parity parity) {
    switch (parity) {
        case Parity::Odd:
            return 'O';
        case Parity::Even:
            return 'E';
        case Parity::None:
            break;
    }
    return 'N';
}

}  // namespace

// Baud 115200, 8 data bits, Parity::Odd, StopBits::One gives "115200 8O1"; any stop-bit value
// other than Two prints '1'.
std::string lineSettingsText(const LineSettings& settings) {
    return std::to_string(settings.baud) + ' ' + std::to_string(settings.dataBits) +
           parityLetter(settings.parity) + (settings.stopBits == StopBits::Two ? '2' : '1');
}

std::string targetName(const ConnectionRecord& record, const ConnectionSettings& settings) {
    switch (record.kind) {
        case ConnectionKind::Network:
            // The network target ignores record.target and joins the configured address to the
            // fixed port with a colon.
            return settings.printerAddress() + ':' + kNetworkPort;
        case ConnectionKind::Spooler:
            return text("PO_GSTR_CONNECTION_QUEUE", {record.target});
        case ConnectionKind::Serial:
        case ConnectionKind::Parallel:
        case ConnectionKind::Usb:
            break;
    }
    // Device-path kinds, and any kind value outside the enum, name the record's target unchanged.
    return record.target;
}

std::string describeConnection(const ConnectionRecord& record, const ConnectionSettings& settings) {
    switch (record.kind) {
        case ConnectionKind::Serial: {
            const auto saved = settings.savedSerial();
            // A serial port never configured gets its own text rather than showing default line
            // settings.
            if (!saved) return text("PO_GSTR_CONNECTION_SERIAL_UNSET", {record.target});
            return text("PO_GSTR_CONNECTION_SERIAL", {record.target, lineSettingsText(*saved)});
        }
        case ConnectionKind::Parallel:
            return text("PO_GSTR_CONNECTION_PARALLEL", {record.target});
        case ConnectionKind::Network:
            // The address still equal to the unset sentinel means none was ever entered.
            if (settings.printerAddress() == kUnsetPrinterAddress)
                return text("PO_GSTR_CONNECTION_NETWORK_UNSET");
            return text("PO_GSTR_CONNECTION_NETWORK", {targetName(record, settings)});
        case ConnectionKind::Usb:
            // An empty USB target means the search found no printer.
            if (record.target.empty()) return text("PO_GSTR_CONNECTION_USB_NONE");
            return text("PO_GSTR_CONNECTION_USB", {record.target});
        case ConnectionKind::Spooler:
            if (record.target.empty()) return text("PO_GSTR_CONNECTION_NO_QUEUES");
            // The spooler's connection line is the same queue text as its target name.
            return targetName(record, settings);
    }
    return record.target;
}

std::string ConnectionNames::connection(const ConnectionRecord& record) const {
    return settings_ ? describeConnection(record, *settings_) : std::string{};
}

std::string ConnectionNames::target(const ConnectionRecord& record) const {
    return settings_ ? targetName(record, *settings_) : record.target;
}

SendContext ConnectionNames::sendContext(const ConnectionRecord& record, std::string setting) const {
    return {.kind = record.kind, .connection = connection(record), .setting = std::move(setting)};
}

}  // namespace kq
