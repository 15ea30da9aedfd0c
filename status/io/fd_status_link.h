#pragma once
// A status link over an open descriptor: a connected socket, a serial port or
// a USB printer's usblp node. The descriptor must be non-blocking.

#include <chrono>

#include "connection/io/fd_io.h"
#include "status/model/status_query.h"

namespace kq {

class FdStatusLink : public StatusLink {
public:
    enum class Kind { Device, Socket };

    // `sendStall`: how long a send may make no progress.
    FdStatusLink(UniqueFd fd, Kind kind, std::chrono::milliseconds sendStall)
        : fd_(std::move(fd)), kind_(kind), sendStall_(sendStall) {}

    std::error_code send(ByteView bytes) override;
    LinkRead readByte(std::chrono::milliseconds timeout) override;

private:
    UniqueFd fd_;
    Kind kind_;
    std::chrono::milliseconds sendStall_;
};

}  // namespace kq
