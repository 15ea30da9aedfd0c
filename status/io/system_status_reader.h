#pragma once
// Status through the machine's real connections: a network printer (TCP port
// 9100, the connection kept open for the answers), a serial port (the saved
// line settings) and a USB printer's usblp node. Parallel ports and spooler
// queues only carry data to the printer and are refused untouched.

#include <chrono>
#include <cstdint>

#include "connection/io/tcp_exchange.h"
#include "connection/model/connection_settings.h"
#include "status/model/status_reader.h"

namespace kq {

struct StatusReaderOptions {
    std::uint16_t port = kRawPrintPort;
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds replyTimeout = kStatusReplyTimeout;
    // A request is three bytes: a device that takes none of them for this
    // long is as good as silent.
    std::chrono::milliseconds sendStall = kStatusReplyTimeout;
};

class SystemStatusReader : public StatusReader {
public:
    // The network printer's address and the serial line settings come from
    // `settings`, read at each call.
    explicit SystemStatusReader(const ConnectionSettings& settings, StatusReaderOptions options = {})
        : settings_(settings), options_(options) {}

    StatusResult read(const ConnectionRecord& record) override;

private:
    StatusResult readNetwork();
    StatusResult readSerial(const std::string& portName);
    StatusResult readUsb(const std::string& devicePath);

    const ConnectionSettings& settings_;
    StatusReaderOptions options_;
};

// A network printer's status straight at its address (a printer found by a
// search), not through the connection settings.
StatusResult readNetworkPrinterStatus(const std::string& host, StatusReaderOptions options = {});

}  // namespace kq
