#pragma once
// A parallel port (/dev/lpN, or any device path): open, write every byte, close.

#include <string>

#include "connection/channel.h"

namespace kq {

class ParallelChannel : public Channel {
public:
    explicit ParallelChannel(std::string portName) : portName_(std::move(portName)) {}

    Outcome write(ByteView bytes) override;

private:
    std::string portName_;
};

}  // namespace kq
