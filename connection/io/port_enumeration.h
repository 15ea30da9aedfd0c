#pragma once
// The ports an operator can pick in the main window: the machine's real
// serial ports, its parallel ports, and "Ethernet" for a network printer,
// always last. Entries are shown by device path and carry their kind, so
// nothing dispatches on a name prefix.

#include <filesystem>
#include <string>
#include <vector>

#include "connection/model/connection_record.h"

namespace kq {

inline constexpr const char* kEthernetEntry = "Ethernet";

struct PortEntry {
    ConnectionKind kind = ConnectionKind::Serial;
    std::string devicePath;  // "Ethernet" for the network entry
    std::string label;       // what the port list shows

    friend bool operator==(const PortEntry&, const PortEntry&) = default;
};

// Where device nodes and sysfs are; tests point these at a made-up tree.
struct DeviceRoots {
    std::filesystem::path dev = "/dev";
    std::filesystem::path sys = "/sys";
};

// Serial ports (ttyS with a driver and a known UART type, ttyUSB, ttyACM,
// ttyAMA, rfcomm),
// then parallel ports (lpN), each family in numeric order, then "Ethernet".
std::vector<PortEntry> enumeratePorts(const DeviceRoots& roots = {});

}  // namespace kq
