/*
 * Sends a byte block to a parallel port. It opens the device named from the port name for writing
 * only, writes the block and closes the device. A failed step returns a failed Outcome that
 * carries the system's reason.
 */
#include "connection/parallel_channel.h"

#include <fcntl.h>

#include "connection/fd_io.h"
#include "connection/os_reason.h"
#include "connection/port_name.h"

namespace kq {

Outcome ParallelChannel::write(ByteView bytes) {
    int err = 0;
    UniqueFd fd = openDevice(deviceNameOf(portName_), O_WRONLY | O_NOCTTY, err);
    if (!fd.valid()) return Outcome::fail("PO_GSTR_OPEN_LPT_FAIL", osReason(err, kPrinterGroup));

    const WriteResult written = writeAll(fd.get(), bytes);
    if (written.error != 0) return Outcome::fail("PO_GSTR_SET_FAIL", osReason(written.error));
    // A write with no error can still stop early. The counts are then reported as a short write,
    // not as a system error.
    if (written.written != bytes.size())
        return Outcome::fail("PO_GSTR_SET_FAIL", shortWriteReason(written.written, bytes.size()));
    // A failed close also counts as a failed write, so success means that the open, the write and
    // the close all worked.
    if (const int closeErr = fd.close()) return Outcome::fail("PO_GSTR_SET_FAIL", osReason(closeErr));
    return Outcome::success();
}

}  // namespace kq
