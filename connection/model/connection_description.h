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
#include "connection/model/result_detail.h"

namespace kq {

// "19200 8N1", "9600 7E2".
std::string lineSettingsText(const LineSettings& settings);

std::string targetName(const ConnectionRecord& record, const ConnectionSettings& settings);

std::string describeConnection(const ConnectionRecord& record, const ConnectionSettings& settings);

// Both names of a record, as the windows that send show them: the main
// window makes one from its connection settings and hands it to each
// dialog, which names whatever record it sends to (the search page may
// change it between sends). One made without settings names the record's
// target alone, and its result details tell no connection. The settings
// must outlive it.
class ConnectionNames {
public:
    ConnectionNames() = default;
    explicit ConnectionNames(const ConnectionSettings& settings) : settings_(&settings) {}

    // describeConnection()'s line; empty without settings.
    std::string connection(const ConnectionRecord& record) const;
    // targetName(); the record's target without settings.
    std::string target(const ConnectionRecord& record) const;
    // What a send's result detail says of where it went.
    SendContext sendContext(const ConnectionRecord& record, std::string setting = {}) const;

private:
    const ConnectionSettings* settings_ = nullptr;
};

}  // namespace kq
