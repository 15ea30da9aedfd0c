#pragma once
// The connection doctor: says why a printer cannot be reached and what fixes
// it. It only reads (device nodes, /proc, sysfs, the CUPS server, a
// connection attempt that sends nothing) and changes nothing on the machine.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "connection/io/tcp_exchange.h"
#include "connection/model/connection_record.h"
#include "connection/model/connection_settings.h"
#include "status/io/usb_probe.h"
#include "status/model/doctor_finding.h"

namespace kq {

// One printer to examine. `location` is the device node, the queue name or
// the network host; an empty USB location means "the USB printer, wherever
// it is".
struct DoctorTarget {
    ConnectionKind kind = ConnectionKind::Network;
    std::string location;
    std::uint16_t port = kRawPrintPort;
    std::string subject;  // how findings name it: the --to form
};

struct DoctorOptions {
    std::chrono::milliseconds connectTimeout{2000};
    std::filesystem::path proc = "/proc";
    std::filesystem::path sys = "/sys";
    std::vector<std::filesystem::path> udevRuleDirs = kUdevRuleDirs;
};

class ConnectionDoctor {
public:
    explicit ConnectionDoctor(DoctorOptions options = {}) : options_(std::move(options)) {}

    std::vector<Finding> examine(const DoctorTarget& target) const;

    // Every local printer that `kqtool ports` lists, and the USB printer even
    // when no driver gave it a node.
    std::vector<Finding> examineLocalPrinters() const;

private:
    std::vector<Finding> examineDevice(const DoctorTarget& target, std::string_view group) const;
    std::vector<Finding> examineUsb(const DoctorTarget& target) const;

    DoctorOptions options_;
};

// The printer a connection record reaches; a network record's address comes
// from `settings`.
DoctorTarget doctorTargetFor(const ConnectionRecord& record, const ConnectionSettings& settings);

// The --to form of a device target: "serial:/dev/ttyS0", "usb:/dev/usb/lp0".
std::string subjectOf(ConnectionKind kind, const std::string& location, std::uint16_t port = kRawPrintPort);

}  // namespace kq
