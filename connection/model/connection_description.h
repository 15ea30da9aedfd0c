#pragma once
// How the desktop program names where a send goes: the short target for the
// busy line ("192.168.1.87:9100", "/dev/ttyUSB0") and the connection line at
// the bottom of the main window ("Network printer 192.168.1.87:9100",
// "Serial /dev/ttyUSB0, 19200 8N1", "USB printer /dev/usb/lp0",
// "CUPS queue receipt"), in the catalog's language.

#include <string>

#include "connection/model/connection_record.h"
#include "connection/model/connection_settings.h"
#include "connection/model/line_settings.h"

namespace kq {

// "19200 8N1", "9600 7E2".
std::string lineSettingsText(const LineSettings& settings);

std::string targetName(const ConnectionRecord& record, const ConnectionSettings& settings);

std::string describeConnection(const ConnectionRecord& record, const ConnectionSettings& settings);

}  // namespace kq
