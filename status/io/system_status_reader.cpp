/*
 * Routes a status request by connection kind. Network, serial and USB each open their own
 * descriptor, wrap it in an FdStatusLink and pass it to queryStatus with the reply timeout.
 * Parallel and spooler connections get unreadableStatus without opening anything. Open and setup
 * failures come back as ChannelFailed with a message id and an OS reason. The address and serial
 * settings are read at each call, so changes apply to the next one.
 */
#include "status/io/system_status_reader.h"

#include <fcntl.h>
#include <termios.h>

#include "connection/io/line_settings_io.h"
#include "connection/io/os_reason.h"
#include "connection/io/port_name.h"
#include "connection/io/serial_channel.h"
#include "status/io/fd_status_link.h"

namespace kq {
namespace {

std::unexpected<StatusFailure> channelFailed(MessageId message, std::string reason) {
    return std::unexpected(StatusFailure{StatusFailureKind::ChannelFailed, message, std::move(reason)});
}

}  // namespace

StatusResult SystemStatusReader::read(const ConnectionRecord& record) {
    switch (record.kind) {
        case ConnectionKind::Network:
            return readNetwork();
        case ConnectionKind::Serial:
            return readSerial(record.target);
        case ConnectionKind::Usb:
            return readUsb(record.target);
        case ConnectionKind::Parallel:
        case ConnectionKind::Spooler:
            break;
    }
    // Parallel and spooler fall out of the switch to here, and so does any kind the switch does
    // not list.
    return std::unexpected(unreadableStatus());
}

StatusResult SystemStatusReader::readNetwork() {
    // No half-close: the printer answers on the open connection.
    auto fd = connectTcp(settings_.printerAddress(), options_.port, options_.connectTimeout);
    if (!fd) return channelFailed("PO_GSTR_STATUS_CONNECT_FAIL", fd.error().message());
    // Socket kind makes send use MSG_NOSIGNAL with poll instead of writeAll.
    FdStatusLink link(UniqueFd{*fd}, FdStatusLink::Kind::Socket, options_.sendStall);
    return queryStatus(link, options_.replyTimeout);
}

StatusResult SystemStatusReader::readSerial(const std::string& portName) {
    auto port = openSerialPort(deviceNameOf(portName));
    if (port.failure) return channelFailed(*port.failure->failure, port.failure->reason);
    const auto saved = settings_.savedSerial();
    // Without saved line settings, the read fails before any byte is sent to the port.
    if (!saved) return channelFailed("PO_GSTR_SET_COM_NEED_CONFIG", {});
    if (const int err = applyLineSettings(port.fd.get(), *saved))
        return channelFailed("PO_GSTR_SET_COM_FAIL", osReason(err, kSerialGroup));
    // Whatever waited unread from earlier is not the answer to this question.
    ::tcflush(port.fd.get(), TCIFLUSH);
    FdStatusLink link(std::move(port.fd), FdStatusLink::Kind::Device, options_.sendStall);
    return queryStatus(link, options_.replyTimeout);
}

StatusResult SystemStatusReader::readUsb(const std::string& devicePath) {
    int err = 0;
    // FdStatusLink needs a non-blocking descriptor. O_NOCTTY keeps the node from becoming the
    // controlling terminal.
    UniqueFd fd = openDevice(devicePath, O_RDWR | O_NOCTTY | O_NONBLOCK, err);
    if (!fd.valid()) return channelFailed("PO_GSTR_OPEN_USB_FAIL", osReason(err, kPrinterGroup));
    FdStatusLink link(std::move(fd), FdStatusLink::Kind::Device, options_.sendStall);
    return queryStatus(link, options_.replyTimeout);
}

StatusResult readNetworkPrinterStatus(const std::string& host, StatusReaderOptions options) {
    ConnectionSettings settings;
    settings.setPrinterAddress(host);
    // The reader keeps only a reference to `settings`, which is valid here because both live until
    // the call returns. readNetwork ignores the "Ethernet" target.
    return SystemStatusReader(settings, options).read({ConnectionKind::Network, "Ethernet"});
}

}  // namespace kq
