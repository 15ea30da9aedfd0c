#pragma once
// Configuring a serial port: the settings the operator makes are applied to
// the port and kept as the saved serial settings, which every later serial
// send applies to whichever port it uses.

#include <functional>
#include <string>

#include "connection/model/channel.h"
#include "connection/model/connection_settings.h"
#include "connection/model/line_settings.h"

namespace kq {

// Shows the port settings to the operator and lets them change `settings` in
// place. Whether the operator confirmed or cancelled does not matter: the
// settings as they stand afterwards are used.
using LineSettingsEditor = std::function<void(const std::string& deviceName, LineSettings& settings)>;

// Opens the port ("PO_GSTR_OPEN_COM_FAIL"), starts from the saved settings if
// any, else the port's current ones ("PO_GSTR_SET_COM_FAIL" when unreadable),
// lets `edit` change them, applies them ("PO_GSTR_SET_COM_FAIL" when refused)
// and saves them in `settings`. On failure the saved settings stay as they were.
Outcome configureSerialPort(const std::string& portName, ConnectionSettings& settings,
                            const LineSettingsEditor& edit);

}  // namespace kq
