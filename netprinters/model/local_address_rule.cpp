/*
 * Picks the local IPv4 address a search is sent from, and lists the other addresses offered beside
 * that pick. addressByAdapterRule walks the qualifying adapters, and decideLocalAddress tries
 * three rules in turn: that rule, then the host name's address, then the first usable adapter.
 * searchableAddresses lists every address of the usable adapters. All of it reads NetworkAdapter
 * records only, so no call touches the machine.
 */
#include "netprinters/model/local_address_rule.h"

#include "netprinters/model/found_printer.h"

namespace kq {
namespace {

constexpr const char* kNoAddress = "0.0.0.0";

bool usable(const NetworkAdapter& adapter) {
    return adapter.up && !adapter.loopback;
}

}  // namespace

bool qualifiesForSearch(const NetworkAdapter& adapter) {
    return adapter.ethernet && !adapter.wireless && !adapter.isVirtual;
}

std::optional<std::string> addressByAdapterRule(std::span<const NetworkAdapter> adapters) {
    std::optional<std::string> chosen;
    for (const NetworkAdapter& adapter : adapters) {
        if (!qualifiesForSearch(adapter)) continue;
        chosen = adapter.addresses.empty() ? std::string{kNoAddress} : dottedText(adapter.addresses.front());
        if (*chosen == kNoAddress) break;
    }
    return chosen;
}

LocalAddressDecision decideLocalAddress(std::span<const NetworkAdapter> adapters,
                                        const std::function<std::optional<Ipv4Octets>()>& hostNameAddress) {
    const auto byRule = addressByAdapterRule(adapters);
    if (byRule && *byRule != kNoAddress) return {*byRule, LocalAddressSource::AdapterRule};
    if (byRule && hostNameAddress) {
        if (const auto host = hostNameAddress(); host && dottedText(*host) != kNoAddress)
            return {dottedText(*host), LocalAddressSource::HostName};
    }
    for (const NetworkAdapter& adapter : adapters)
        if (usable(adapter) && !adapter.addresses.empty())
            return {dottedText(adapter.addresses.front()), LocalAddressSource::FirstUsable};
    // An empty address with source None.
    return {};
}

std::vector<InterfaceAddress> searchableAddresses(std::span<const NetworkAdapter> adapters) {
    std::vector<InterfaceAddress> out;
    for (const NetworkAdapter& adapter : adapters)
        if (usable(adapter))
            for (const Ipv4Octets& address : adapter.addresses) out.push_back({adapter.name, address});
    return out;
}

}  // namespace kq
