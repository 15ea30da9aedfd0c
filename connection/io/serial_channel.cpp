#include "connection/io/serial_channel.h"

#include <fcntl.h>
#include <termios.h>

#include <cerrno>

#include "connection/io/line_settings_io.h"
#include "connection/io/os_reason.h"
#include "connection/io/port_name.h"

namespace kq {

OpenedSerialPort openSerialPort(const std::string& deviceName) {
    int err = 0;
    // O_NONBLOCK only for the open itself: without it a modem port waits for carrier.
    UniqueFd fd = openDevice(deviceName, O_RDWR | O_NOCTTY | O_NONBLOCK, err);
    if (!fd.valid()) return {{}, Outcome::fail("PO_GSTR_OPEN_COM_FAIL", osReason(err, kSerialGroup), err)};
    return {std::move(fd), std::nullopt};
}

Outcome SerialChannel::write(Payload& payload) {
    auto port = openSerialPort(deviceNameOf(portName_));
    if (port.failure) return *port.failure;

    const auto saved = settings_.savedSerial();
    if (!saved) return Outcome::fail("PO_GSTR_SET_COM_NEED_CONFIG");
    if (const int err = applyLineSettings(port.fd.get(), *saved))
        return Outcome::fail("PO_GSTR_SET_COM_FAIL", osReason(err, kSerialGroup));

    if (Outcome sent = sendAndDrain(port.fd.get(), payload); !sent.ok()) {
        // Otherwise close() waits for what the printer did not take, up to the
        // port's closing time-out.
        ::tcflush(port.fd.get(), TCOFLUSH);
        return sent;
    }
    if (const int err = port.fd.close()) return Outcome::fail("PO_GSTR_SET_FAIL", osReason(err));
    return Outcome::success();
}

Outcome SerialChannel::sendAndDrain(int fd, Payload& payload) const {
    const WriteResult written = writeAll(fd, payload, StallPolicy{.limit = stallTimeout_});
    if (written.payloadFailure) return *written.payloadFailure;
    if (written.stalled) return Outcome::fail("PO_GSTR_SET_FAIL", stallReason(stallTimeout_));
    if (written.error != 0) return Outcome::fail("PO_GSTR_SET_FAIL", osReason(written.error));
    if (written.written != payload.size())
        return Outcome::fail("PO_GSTR_SET_FAIL", shortWriteReason(written.written, payload.size()));
    // Closing may discard what still waits in the driver's buffer.
    if (const int err = drainOutput(fd, stallTimeout_))
        return Outcome::fail("PO_GSTR_SET_FAIL",
                             err == ETIMEDOUT ? stallReason(stallTimeout_) : osReason(err));
    return Outcome::success();
}

}  // namespace kq
