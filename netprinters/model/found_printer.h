#pragma once
// One printer that answered the discovery broadcast: its MAC address, the
// address its answer came from, and the subnet mask and gateway it reported.
// The search page, kqtool's discover and the fleet commands share it.

#include <string>

#include "settings/model/ethernet_commands.h"

namespace kq {

struct FoundPrinter {
    MacBytes mac{};
    Ipv4Octets ip{};  // the reply's source address, never a field of the reply
    Ipv4Octets mask{};
    Ipv4Octets gateway{};

    friend bool operator==(const FoundPrinter&, const FoundPrinter&) = default;
};

// "192.168.1.20".
std::string dottedText(const Ipv4Octets& address);

// The search page's form: unpadded decimal bytes joined by "-" ("0-27-44-61-78-95").
std::string macDecimalText(const MacBytes& mac);

// The usual form: uppercase hex joined by ":" ("00:1B:2C:3D:4E:5F").
std::string macColonText(const MacBytes& mac);

}  // namespace kq
