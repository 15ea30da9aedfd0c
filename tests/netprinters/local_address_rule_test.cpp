#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "netprinters/model/found_printer.h"
#include "netprinters/model/local_address_rule.h"

namespace kq {
namespace {

// An ethernet adapter that is up, with the other flags at their defaults.
NetworkAdapter wired(std::string name, std::vector<Ipv4Octets> addresses = {}) {
    return {.name = std::move(name), .ethernet = true, .up = true, .addresses = std::move(addresses)};
}

// Overrides the link-type flags on a copy so cases can make wireless, virtual or non-ethernet
// adapters.
NetworkAdapter withFlags(NetworkAdapter adapter, bool wireless, bool isVirtual, bool ethernet = true) {
    adapter.wireless = wireless;
    adapter.isVirtual = isVirtual;
    adapter.ethernet = ethernet;
    return adapter;
}

// Up but loopback and not ethernet, so no case ever chooses it.
const NetworkAdapter kLoopback{.name = "lo", .up = true, .loopback = true, .addresses = {{127, 0, 0, 1}}};

// The array is indexed by the decision's source, so its order must follow that enum.
std::string shown(const LocalAddressDecision& d) {
    const char* source[] = {"rule", "host name", "first usable", "none"};
    return d.address + " (" + source[static_cast<int>(d.source)] + ")";
}

TEST(LocalAddressRule, ChoosesAsTheAdapterRuleThenTheFallbacks) {
    struct Case {
        const char* what;
        std::vector<NetworkAdapter> adapters;
        std::optional<Ipv4Octets> hostName;
        const char* expected;
    };
    const Case cases[] = {
        {"the last qualifying adapter wins",
         {kLoopback, wired("eth0", {{192, 168, 1, 20}, {192, 168, 1, 21}}), wired("eth1", {{10, 0, 0, 2}})},
         std::nullopt,
         "10.0.0.2 (rule)"},
        {"a qualifying adapter without address first ends the walk: the host name decides",
         {wired("eth0"), wired("eth1", {{10, 0, 0, 2}})},
         Ipv4Octets{172, 16, 0, 9},
         "172.16.0.9 (host name)"},
        {"an address-less adapter after a good one also ends at the host name",
         {wired("eth0", {{10, 0, 0, 2}}), wired("eth1")},
         Ipv4Octets{172, 16, 0, 9},
         "172.16.0.9 (host name)"},
        {"neither the rule nor the host name: the first adapter that is up",
         {kLoopback, wired("eth0"), withFlags(wired("wlan0", {{192, 168, 0, 7}}), true, false)},
         std::nullopt,
         "192.168.0.7 (first usable)"},
        {"wireless, virtual and other link types never qualify",
         {withFlags(wired("wlan0", {{192, 168, 0, 7}}), true, false),
          withFlags(wired("veth0", {{10, 9, 9, 1}}), false, true),
          withFlags(wired("tun0", {{10, 8, 8, 1}}), false, false, false)},
         Ipv4Octets{172, 16, 0, 9},
         "192.168.0.7 (first usable)"},
        {"down adapters are not used by the fallback",
         {[] {
              // Wireless and down, so neither the rule nor the fallback can use it.
              auto a = withFlags(wired("wlan0", {{192, 168, 0, 7}}), true, false);
              a.up = false;
              return a;
          }(),
          kLoopback},
         std::nullopt,
         " (none)"},
        {"nothing at all", {}, std::nullopt, " (none)"},
    };
    for (const auto& c : cases) {
        // Supplies the case's host-name address when decideLocalAddress asks for it.
        const auto host = [&c] { return c.hostName; };
        EXPECT_EQ(shown(decideLocalAddress(c.adapters, host)), c.expected) << c.what;
    }
}

// Zero means a qualifying adapter had no address; nullopt means no adapter qualified at all.
TEST(LocalAddressRule, AdapterRuleAloneKeepsZeroAndNone) {
    const std::vector<NetworkAdapter> blank{wired("eth0"), wired("eth1", {{10, 0, 0, 2}})};
    EXPECT_EQ(addressByAdapterRule(blank), "0.0.0.0");
    const std::vector<NetworkAdapter> none{kLoopback,
                                           withFlags(wired("virbr0", {{192, 168, 122, 1}}), false, true)};
    EXPECT_EQ(addressByAdapterRule(none), std::nullopt);
}

// The lookup is skipped both for a good address and when no adapter qualifies, and it runs only
// for the zero result.
TEST(LocalAddressRule, HostNameIsOnlyAskedWhenTheRuleEndsAtZero) {
    int asked = 0;
    const auto host = [&asked] {
        ++asked;
        return std::optional<Ipv4Octets>{};
    };
    const std::vector<NetworkAdapter> good{wired("eth0", {{10, 0, 0, 2}})};
    decideLocalAddress(good, host);
    const std::vector<NetworkAdapter> none{withFlags(wired("veth0", {{10, 9, 9, 1}}), false, true)};
    decideLocalAddress(none, host);
    EXPECT_EQ(asked, 0);
    const std::vector<NetworkAdapter> blank{wired("eth0")};
    decideLocalAddress(blank, host);
    EXPECT_EQ(asked, 1);
}

// The down eth1 and the loopback adapter are left out, and wireless adapters count; each address
// of eth0 gets its own entry.
TEST(LocalAddressRule, SearchableAddressesAreEveryAddressOfAdaptersThatAreUp) {
    auto down = wired("eth1", {{10, 1, 1, 1}});
    down.up = false;
    const std::vector<NetworkAdapter> adapters{kLoopback, wired("eth0", {{10, 0, 0, 2}, {10, 0, 0, 3}}), down,
                                               withFlags(wired("wlan0", {{192, 168, 0, 7}}), true, false)};
    std::vector<std::string> shownAddresses;
    for (const auto& a : searchableAddresses(adapters))
        shownAddresses.push_back(a.interfaceName + " " + dottedText(a.address));
    EXPECT_EQ(shownAddresses,
              (std::vector<std::string>{"eth0 10.0.0.2", "eth0 10.0.0.3", "wlan0 192.168.0.7"}));
}

}  // namespace
}  // namespace kq
