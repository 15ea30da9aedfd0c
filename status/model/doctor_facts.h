#pragma once
// What the connection doctor gathered from the machine, before it is put in
// words: device nodes and who holds them, the USB printer in sysfs, the route
// and port of a network printer, a CUPS queue's settings.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kq {

// A device node and this user's access to it.
struct NodeFacts {
    std::string path{};
    bool exists = false;
    std::string mode{};  // "crw-rw----"
    std::string owner{};
    std::string group{};
    bool groupMayWrite = false;
    bool writable = false;  // this process may open it for writing
    std::string user{};
    bool userListedInGroup = false;  // the group database names the user
    bool groupActiveNow = false;     // this login already has the group
};

struct ProcessHolder {
    int pid = 0;
    std::string name{};  // /proc/PID/comm

    friend bool operator==(const ProcessHolder&, const ProcessHolder&) = default;
};

// The other processes that have a node open.
struct HolderFacts {
    std::vector<ProcessHolder> holders{};
    bool someHidden = false;  // processes whose descriptors this user cannot see
};

// One interface of the USB printer and the driver bound to it ("" for none).
struct UsbInterfaceFacts {
    std::string name{};  // "1-1:1.0"
    std::string driver{};
    std::string node{};  // "/dev/usb/lp0" while usblp serves it
};

struct UsbDeviceFacts {
    std::string busPath{};  // "1-1"
    std::vector<UsbInterfaceFacts> printerInterfaces{};
};

struct UsbFacts {
    std::vector<UsbDeviceFacts> devices{};  // every 0FE6:811E device present
    std::optional<std::string> ruleFile{};  // the udev rule that mentions it
};

struct NetworkFacts {
    std::string host{};
    std::uint16_t port = 0;
    std::string resolveError{};  // not empty: the name does not resolve
    std::string routeError{};    // not empty: no route
    std::string localAddress{};
    std::string interfaceName{};
    enum class Connect { Accepted, Refused, TimedOut, Failed } connect = Connect::Failed;
    std::string connectReason{};
    std::chrono::milliseconds timeout{0};
};

struct QueueFacts {
    std::string name{};
    // Not empty: libcups cannot be loaded, so the server was never asked.
    std::string libraryError{};
    std::string serverError{};  // not empty: the CUPS server cannot be reached
    bool exists = false;
    bool enabled = false;
    bool accepting = false;
    bool raw = false;
    std::string makeAndModel{};
    std::string deviceUri{};
};

}  // namespace kq
