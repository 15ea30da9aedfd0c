#pragma once
// A parallel port (/dev/lpN, or any device path): open, write every byte, close.

#include <chrono>
#include <string>

#include "connection/io/fd_io.h"
#include "connection/model/channel.h"

namespace kq {

class ParallelChannel : public Channel {
public:
    explicit ParallelChannel(std::string portName,
                             std::chrono::milliseconds stallTimeout = kDefaultStallTimeout)
        : portName_(std::move(portName)), stallTimeout_(stallTimeout) {}

    using Channel::write;
    Outcome write(Payload& payload) override;

private:
    std::string portName_;
    std::chrono::milliseconds stallTimeout_;
};

}  // namespace kq
