/*
 * Builds the messages for a printer found by discovery. The network parameters message is the
 * duplex, MAC and address commands joined, and the reboot message is two fixed bytes.
 */
#include "netprinters/model/network_parameters.h"

namespace kq {

BuildResult buildNetworkParameters(const NetworkParametersInput& in) {
    const auto address = buildAddress(in.address);
    // The address is checked before any bytes are built, so a refusal carries only its error.
    if (!address) return address;
    Bytes out = duplexCommand(in.duplex);
    const Bytes mac = macAddressCommand(readMacFields(in.macFields));
    out.insert(out.end(), mac.begin(), mac.end());
    out.insert(out.end(), address->begin(), address->end());
    return out;
}

NetworkParametersInput parametersOf(const FoundPrinter& printer) {
    NetworkParametersInput input;
    // Each byte becomes its decimal text, so 0x1B gives "27", the form the dialog's MAC boxes show
    // and readMacFields reads back.
    for (std::size_t i = 0; i < printer.mac.size(); ++i) input.macFields[i] = std::to_string(printer.mac[i]);
    input.address = {printer.ip, printer.mask, printer.gateway};
    return input;
}

BuildResult buildReboot() {
    return Bytes{0x1C, 0x52};
}

}  // namespace kq
