/*
 * Opens the serial port, picks starting line settings, lets the editor change them, applies them
 * to the port and records them in the connection settings. The port's own settings are read only
 * when nothing is saved yet.
 */
#include "connection/io/serial_configuration.h"

#include "connection/io/line_settings_io.h"
#include "connection/io/os_reason.h"
#include "connection/io/port_name.h"
#include "connection/io/serial_channel.h"

namespace kq {

Outcome configureSerialPort(const std::string& portName, ConnectionSettings& settings,
                            const LineSettingsEditor& edit) {
    const std::string device = deviceNameOf(portName);
    auto port = openSerialPort(device);
    if (port.failure) return *port.failure;

    LineSettings line;
    if (const auto saved = settings.savedSerial()) {
        line = *saved;
    } else {
        const auto current = readLineSettings(port.fd.get());
        if (!current) return Outcome::fail("PO_GSTR_SET_COM_FAIL", osReason(current.error(), kSerialGroup));
        line = *current;
    }

    if (edit) edit(device, line);

    if (const int err = applyLineSettings(port.fd.get(), line))
        return Outcome::fail("PO_GSTR_SET_COM_FAIL", osReason(err, kSerialGroup));
    // Stored only after the port accepted the settings, so later serial sends never apply settings
    // that the port refused.
    settings.setSavedSerial(line);
    return Outcome::success();
}

}  // namespace kq
