#pragma once
// How the printer is reached: filled by the main window (or kqtool's --to)
// each time a working dialog opens, read by every send.

#include <string>

namespace kq {

// The numeric values are stable: 0 serial, 1 parallel, 2 network, 3 USB, 4 spooler.
enum class ConnectionKind : int { Serial = 0, Parallel = 1, Network = 2, Usb = 3, Spooler = 4 };

struct ConnectionRecord {
    ConnectionKind kind = ConnectionKind::Serial;
    // Serial/parallel: the device path; network: "Ethernet" (unused); USB: the
    // usblp node; spooler: the queue name.
    std::string target;
};

}  // namespace kq
