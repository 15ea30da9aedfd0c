/*
 * Tests adapter classification against a fake sysfs tree built in a temp dir, then reads the real
 * machine's adapters. FakeSysfs makes one device folder per adapter, holding its type number and,
 * for wireless ones, a wireless folder, and links class/net/NAME to that folder. classified runs
 * classifyAdapter over the tree for a single name. The first test checks each name's ethernet,
 * wireless and virtual flags and whether qualifiesForSearch accepts it. The second only reads the
 * live adapters and checks loopback.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "netprinters/io/local_address.h"
#include "support/temp_dir.h"

namespace kq {
namespace {

namespace fs = std::filesystem;

// A sysfs tree as the kernel lays it out: class/net/NAME links to the
// device's own folder, under the bus it hangs on or under devices/virtual.
class FakeSysfs {
public:
    FakeSysfs() { fs::create_directories(classNet()); }
    fs::path classNet() const { return dir_ / "class" / "net"; }

    // The type is written as decimal text plus a newline. In the table below, type 1 reads as
    // ethernet and type 32 (ib0) does not.
    void add(const std::string& name, const std::string& deviceFolder, int type, bool wireless = false) {
        const fs::path device = dir_ / deviceFolder / "net" / name;
        fs::create_directories(device);
        std::ofstream(device / "type") << type << '\n';
        if (wireless) fs::create_directories(device / "wireless");
        // The link target is made relative to class/net, so following it lands inside the temp
        // tree wherever that lies.
        fs::create_directory_symlink(fs::relative(device, classNet()), classNet() / name);
    }

    // Only the name is set beforehand; every flag comes from classifyAdapter reading classNet().
    NetworkAdapter classified(const std::string& name) const {
        NetworkAdapter adapter;
        adapter.name = name;
        classifyAdapter(classNet(), adapter);
        return adapter;
    }

private:
    test::TempDir dir_;
};

TEST(LocalAddress, SysfsTellsEthernetWirelessAndVirtual) {
    FakeSysfs sys;
    sys.add("enp0s3", "devices/pci0000:00/0000:00:03.0", 1);
    sys.add("wlp2s0", "devices/pci0000:00/0000:02:00.0", 1, /*wireless*/ true);
    // Folders under devices/virtual make isVirtual true, which alone keeps an adapter out of the
    // search even though type 1 reads as ethernet.
    sys.add("veth7", "devices/virtual", 1);
    sys.add("docker0", "devices/virtual", 1);
    sys.add("ib0", "devices/pci0000:00/0000:05:00.0", 32);
    struct Case {
        const char* name;
        bool ethernet, wireless, isVirtual, qualifies;
    };
    // Only enp0s3 qualifies; wireless, virtual and non-ethernet adapters each fail. missing0 has
    // no link at all and is still reported as virtual.
    const Case cases[] = {
        {"enp0s3", true, false, false, true}, {"wlp2s0", true, true, false, false},
        {"veth7", true, false, true, false},  {"docker0", true, false, true, false},
        {"ib0", false, false, false, false},  {"missing0", false, false, true, false},
    };
    for (const auto& c : cases) {
        const NetworkAdapter a = sys.classified(c.name);
        EXPECT_EQ(a.ethernet, c.ethernet) << c.name;
        EXPECT_EQ(a.wireless, c.wireless) << c.name;
        EXPECT_EQ(a.isVirtual, c.isVirtual) << c.name;
        EXPECT_EQ(qualifiesForSearch(a), c.qualifies) << c.name;
    }
}

TEST(LocalAddress, ReadsTheMachinesLoopbackAdapter) {
    // Reading only: every namespace has "lo", up, with 127.0.0.1 and never qualifying.
    const auto adapters = readNetworkAdapters();
    const auto lo = std::ranges::find(adapters, std::string{"lo"}, &NetworkAdapter::name);
    ASSERT_NE(lo, adapters.end());
    EXPECT_TRUE(lo->loopback);
    EXPECT_FALSE(qualifiesForSearch(*lo));
    if (lo->up) {
        EXPECT_NE(std::ranges::find(lo->addresses, Ipv4Octets{127, 0, 0, 1}), lo->addresses.end());
    }
    // None of the addresses offered for searching may come from lo.
    for (const auto& address : readLocalAddressChoices().addresses) EXPECT_NE(address.interfaceName, "lo");
}

}  // namespace
}  // namespace kq
