#pragma once
// A USB printer through its usblp node (/dev/usb/lpN): open, write every
// byte, close. Nothing is created when the node is missing.

#include <string>

#include "connection/channel.h"

namespace kq {

class UsbChannel : public Channel {
public:
    explicit UsbChannel(std::string devicePath) : devicePath_(std::move(devicePath)) {}

    Outcome write(ByteView bytes) override;

private:
    std::string devicePath_;
};

}  // namespace kq
