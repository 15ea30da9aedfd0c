#pragma once
// A USB printer through its usblp node (/dev/usb/lpN): open, write every
// byte, close. Nothing is created when the node is missing.

#include <string>

#include "connection/io/fd_io.h"
#include "connection/model/channel.h"

namespace kq {

class UsbChannel : public Channel {
public:
    explicit UsbChannel(std::string devicePath, std::chrono::milliseconds stallTimeout = kDefaultStallTimeout)
        : devicePath_(std::move(devicePath)), stallTimeout_(stallTimeout) {}

    using Channel::write;
    Outcome write(Payload& payload) override;

private:
    std::string devicePath_;
    std::chrono::milliseconds stallTimeout_;
};

}  // namespace kq
