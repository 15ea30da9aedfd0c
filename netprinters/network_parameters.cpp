/*
 * Builds the network parameters message: duplex command, then MAC command, then address command,
 * once the address has passed its check. Also builds the two-byte reboot message.
 */
#include "netprinters/network_parameters.h"

namespace kq {

BuildResult buildNetworkParameters(const NetworkParametersInput& in) {
    const auto address = buildAddress(in.address);
    // A failed address check is passed on unchanged, with no partial message.
    if (!address) return address;
    Bytes out = duplexCommand(in.duplex);
    const Bytes mac = macAddressCommand(readMacFields(in.macFields));
    out.insert(out.end(), mac.begin(), mac.end());
    out.insert(out.end(), address->begin(), address->end());
    return out;
}

BuildResult buildReboot() {
    return Bytes{0x1C, 0x52};
}

}  // namespace kq
