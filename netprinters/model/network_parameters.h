#pragma once
// Messages for a printer found by discovery, sent over TCP to the address it
// was found at: the network parameters (duplex, MAC, address in one
// message) and a reboot. The self-test page is the base page's
// buildSelfTest().

#include <array>
#include <string>

#include "netprinters/model/found_printer.h"
#include "settings/model/build_result.h"
#include "settings/model/ethernet_commands.h"

namespace kq {

// The dialog fills the fields from the found printer; duplex always starts at
// "Auto Detect".
struct NetworkParametersInput {
    Duplex duplex = Duplex::Auto;
    std::array<std::string, 6> macFields{"0", "0", "0", "0", "0", "0"};
    AddressInput address;
};

// The parameters a found printer reported: its MAC bytes as decimal texts,
// its address, mask and gateway, and "Auto Detect" (the printer's actual
// duplex mode is not known).
NetworkParametersInput parametersOf(const FoundPrinter& printer);

inline constexpr std::size_t kNetworkParametersLength = 33;

// Duplex command, MAC command, address command, joined in that order (33
// bytes). An IP whose first octet is 0 is refused with PO_GSTR_INVALID_IP.
BuildResult buildNetworkParameters(const NetworkParametersInput& input);

// 1C 52.
BuildResult buildReboot();

}  // namespace kq
