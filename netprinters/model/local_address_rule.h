#pragma once
// Which local IPv4 address a search is sent from. The machine's adapters are
// read by the I/O layer into NetworkAdapter records; the choice itself is
// plain rules over them, so it can be tried on any made-up machine.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "settings/model/ethernet_commands.h"

namespace kq {

struct NetworkAdapter {
    std::string name;
    bool ethernet = false;   // link type Ethernet
    bool wireless = false;   // a Wi-Fi adapter, though its link type says Ethernet
    bool isVirtual = false;  // no hardware behind it (bridges, veth, tunnels, VMs)
    bool up = false;
    bool loopback = false;
    std::vector<Ipv4Octets> addresses;  // IPv4 only, in the system's order
};

// A wired Ethernet adapter with hardware behind it.
bool qualifiesForSearch(const NetworkAdapter& adapter);

// The adapter rule: walking the adapters in the system's order, the first
// address of each qualifying adapter replaces the previous one, and a
// qualifying adapter without an address ends the walk with "0.0.0.0". None
// when no adapter qualifies.
std::optional<std::string> addressByAdapterRule(std::span<const NetworkAdapter> adapters);

enum class LocalAddressSource { AdapterRule, HostName, FirstUsable, None };

struct LocalAddressDecision {
    std::string address;  // empty when nothing fits
    LocalAddressSource source = LocalAddressSource::None;
};

// The adapter rule; when it ends at "0.0.0.0", the host name's address; when
// that does not help either (or no adapter qualifies), the first address of
// the first adapter that is up and not loopback, so a machine with any
// network at all can search. `hostNameAddress` is asked only when needed.
LocalAddressDecision decideLocalAddress(std::span<const NetworkAdapter> adapters,
                                        const std::function<std::optional<Ipv4Octets>()>& hostNameAddress);

// An address a search may be sent from, with the adapter that holds it.
struct InterfaceAddress {
    std::string interfaceName;
    Ipv4Octets address{};
};

// Every address of the adapters that are up and not loopback, in the system's
// order: the choices offered beside the rule's pick.
std::vector<InterfaceAddress> searchableAddresses(std::span<const NetworkAdapter> adapters);

}  // namespace kq
