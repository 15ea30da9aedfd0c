/*
 * Describes the machine's adapters for the local address rule. The adapter list comes from
 * if_nameindex() in index order, and classifyAdapter() fills in each one from a sysfs tree.
 * getifaddrs() then adds state and IPv4 addresses by matching each address label to its adapter.
 * hostNameAddress() supplies a second candidate, and readLocalAddressChoices() hands both to the
 * rule.
 */
#include "netprinters/io/local_address.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <system_error>

namespace kq {
namespace {

Ipv4Octets octetsOf(in_addr address) {
    const std::uint32_t value = ntohl(address.s_addr);
    return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

bool isLoopback(const Ipv4Octets& address) {
    return address[0] == 127;
}

// An address label such as "eth0:1" belongs to the adapter "eth0".
std::string adapterOfLabel(const char* label) {
    std::string name{label};
    // A label without a colon is already the adapter's name and is kept whole.
    if (const auto colon = name.find(':'); colon != std::string::npos) name.resize(colon);
    return name;
}

}  // namespace

void classifyAdapter(const std::filesystem::path& sysClassNet, NetworkAdapter& adapter) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    const fs::path entry = sysClassNet / adapter.name;
    int type = -1;
    // A missing or unreadable type file leaves -1, which is never the Ethernet link type.
    if (std::ifstream typeFile(entry / "type"); typeFile) typeFile >> type;
    adapter.ethernet = type == ARPHRD_ETHER;
    adapter.wireless = fs::exists(entry / "wireless", ignored) || fs::exists(entry / "phy80211", ignored);
    // canonical() follows the entry's link to the device; on any error it returns an empty path,
    // which the next line counts as virtual.
    const fs::path device = fs::canonical(entry, ignored);
    // Without a sysfs entry nothing is known about the hardware behind it.
    adapter.isVirtual = device.empty() || device.string().find("/devices/virtual/") != std::string::npos;
}

std::vector<NetworkAdapter> readNetworkAdapters(const std::filesystem::path& sysClassNet) {
    std::vector<NetworkAdapter> adapters;
    if (struct if_nameindex* names = ::if_nameindex()) {
        for (const struct if_nameindex* n = names; n->if_index != 0 && n->if_name != nullptr; ++n) {
            NetworkAdapter adapter;
            adapter.name = n->if_name;
            classifyAdapter(sysClassNet, adapter);
            adapters.push_back(std::move(adapter));
        }
        ::if_freenameindex(names);
    }
    ifaddrs* list = nullptr;
    // If getifaddrs() fails, the adapters keep their sysfs facts but get no state and no
    // addresses.
    if (::getifaddrs(&list) != 0) return adapters;
    for (const ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
        const std::string name = adapterOfLabel(a->ifa_name);
        const auto adapter = std::ranges::find(adapters, name, &NetworkAdapter::name);
        if (adapter == adapters.end()) continue;
        // The flags are set from every entry of the adapter, IPv4 or not, so the last entry read
        // decides them.
        adapter->up = (a->ifa_flags & IFF_UP) != 0;
        adapter->loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
        if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET) continue;
        sockaddr_in address{};
        // The address is copied byte by byte into a sockaddr_in rather than read through a cast
        // pointer.
        std::copy_n(reinterpret_cast<const unsigned char*>(a->ifa_addr), sizeof address,
                    reinterpret_cast<unsigned char*>(&address));
        adapter->addresses.push_back(octetsOf(address.sin_addr));
    }
    ::freeifaddrs(list);
    return adapters;
}

std::optional<Ipv4Octets> hostNameAddress() {
    std::array<char, 256> name{};
    // One byte less than the array is passed, so the zeroed last byte still ends a truncated name.
    if (::gethostname(name.data(), name.size() - 1) != 0) return std::nullopt;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // With a socket type given, each address comes back once rather than once per socket type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(name.data(), nullptr, &hints, &found) != 0) return std::nullopt;
    std::optional<Ipv4Octets> chosen;
    for (const addrinfo* entry = found; entry != nullptr && !chosen; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || entry->ai_addr == nullptr) continue;
        sockaddr_in address{};
        std::copy_n(reinterpret_cast<const unsigned char*>(entry->ai_addr), sizeof address,
                    reinterpret_cast<unsigned char*>(&address));
        // Debian names the host 127.0.1.1 in /etc/hosts: no search can be sent from there.
        if (const Ipv4Octets octets = octetsOf(address.sin_addr); !isLoopback(octets)) chosen = octets;
    }
    ::freeaddrinfo(found);
    return chosen;
}

LocalAddressChoices readLocalAddressChoices() {
    const std::vector<NetworkAdapter> adapters = readNetworkAdapters();
    // hostNameAddress is passed as a function, not called, so whether the host name is looked up
    // is left to decideLocalAddress.
    return {decideLocalAddress(adapters, hostNameAddress), searchableAddresses(adapters)};
}

}  // namespace kq
