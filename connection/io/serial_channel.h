#pragma once
// A serial port reached through termios: open, apply the saved line
// settings, write every byte, wait until they are out, close.

#include <string>

#include "connection/io/fd_io.h"
#include "connection/model/channel.h"
#include "connection/model/connection_settings.h"

namespace kq {

class SerialChannel : public Channel {
public:
    SerialChannel(std::string portName, const ConnectionSettings& settings,
                  std::chrono::milliseconds stallTimeout = kDefaultStallTimeout)
        : portName_(std::move(portName)), settings_(settings), stallTimeout_(stallTimeout) {}

    using Channel::write;
    Outcome write(Payload& payload) override;

private:
    // Writes every byte and waits until they are on the wire.
    Outcome sendAndDrain(int fd, Payload& payload) const;

    std::string portName_;
    const ConnectionSettings& settings_;
    std::chrono::milliseconds stallTimeout_;
};

// Opens a serial port for a send or a configuration. The open does not wait
// for carrier, and the descriptor stays non-blocking (writes wait with
// poll()). Failure: "PO_GSTR_OPEN_COM_FAIL" with the reason.
struct OpenedSerialPort {
    UniqueFd fd;
    std::optional<Outcome> failure;
};
OpenedSerialPort openSerialPort(const std::string& deviceName);

}  // namespace kq
