#include "connection/io/usb_channel.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "connection/io/fd_io.h"
#include "connection/io/os_reason.h"
#include "connection/io/port_name.h"

namespace kq {

Outcome UsbChannel::write(Payload& payload) {
    int err = 0;
    // Non-blocking, so a printer that stops taking data ends the send after
    // the stall time-out instead of holding the sender for ever.
    UniqueFd fd = openDevice(devicePath_, O_WRONLY | O_NOCTTY | O_NONBLOCK, err);
    if (!fd.valid()) return Outcome::fail("PO_GSTR_OPEN_USB_FAIL", osReason(err, kPrinterGroup), err);

    const WriteResult written = writeAll(fd.get(), payload, StallPolicy{.limit = stallTimeout_});
    if (written.payloadFailure) return *written.payloadFailure;
    if (written.stalled) return Outcome::fail("PO_GSTR_WRITE_USB_FAIL", stallReason(stallTimeout_));
    if (written.error != 0) return Outcome::fail("PO_GSTR_WRITE_USB_FAIL", osReason(written.error));
    if (written.written != payload.size())
        return Outcome::fail("PO_GSTR_WRITE_USB_LESS", shortWriteReason(written.written, payload.size()));

    // usblp answers a non-blocking write as soon as the transfer is queued,
    // and releasing the node cancels whatever is still in flight. It reports
    // the node writable again once the last transfer is done.
    if (const int waitErr = awaitWritable(fd.get(), stallTimeout_))
        return Outcome::fail("PO_GSTR_WRITE_USB_FAIL",
                             waitErr == ETIMEDOUT ? stallReason(stallTimeout_) : osReason(waitErr));
    // An unplugged printer ends its transfers as well; a write of nothing
    // asks the driver whether the printer is still there (ENODEV if not).
    if (const std::uint8_t none = 0; ::write(fd.get(), &none, 0) < 0 && errno != EAGAIN && errno != EINTR)
        return Outcome::fail("PO_GSTR_WRITE_USB_FAIL", osReason(errno));
    if (const int closeErr = fd.close()) return Outcome::fail("PO_GSTR_WRITE_USB_FAIL", osReason(closeErr));
    return Outcome::success();
}

}  // namespace kq
