#pragma once
// The machine's network adapters as the local address rule sees them, read
// from the system: link type, wireless and virtual from sysfs, the state and
// the IPv4 addresses from getifaddrs(), in interface index order.

#include <filesystem>
#include <optional>
#include <vector>

#include "netprinters/model/local_address_rule.h"

namespace kq {

// `sysClassNet` is where the adapters' sysfs entries are (tests use a tree of
// their own; adapters without an entry there count as neither Ethernet nor
// hardware).
std::vector<NetworkAdapter> readNetworkAdapters(const std::filesystem::path& sysClassNet = "/sys/class/net");

// Fills in what sysfs says about one adapter: Ethernet link type, wireless,
// virtual (its device lies under devices/virtual).
void classifyAdapter(const std::filesystem::path& sysClassNet, NetworkAdapter& adapter);

// The first IPv4 address, other than a loopback one, that the host's own name
// resolves to.
std::optional<Ipv4Octets> hostNameAddress();

// What the search page offers: the rule's pick and every address a search
// may be sent from.
struct LocalAddressChoices {
    LocalAddressDecision decision;
    std::vector<InterfaceAddress> addresses;
};

LocalAddressChoices readLocalAddressChoices();

}  // namespace kq
