#pragma once
// What each number field of the Bluetooth parameters (idle time, off time,
// maximum feed, page length) refuses: anything but plain decimal digits, and
// a number past 16 bits. The field names are the page's edit and kqtool's
// option.

#include <string>

#include "refusal.h"
#include "settings/model/bluetooth_commands.h"

namespace kq::test {

struct BluetoothNumberField {
    std::string BluetoothParamsInput::*member;
    const char* edit;
    const char* option;
};

inline const BluetoothNumberField kBluetoothNumberFields[] = {
    {&BluetoothParamsInput::idleTime, "idleTimeEdit", "--idle-time"},
    {&BluetoothParamsInput::offTime, "offTimeEdit", "--off-time"},
    {&BluetoothParamsInput::maxFeed, "maxFeedEdit", "--max-feed"},
    {&BluetoothParamsInput::pageLength, "pageLengthEdit", "--page-length"},
};

inline constexpr Refusal kBluetoothNumberRefusals[] = {
    {"", "PO_GSTR_BM_NUMBER_ERR"},
    {"-5", "PO_GSTR_BM_NUMBER_ERR"},
    {"1.5", "PO_GSTR_BM_NUMBER_ERR"},
    {" 200", "PO_GSTR_BM_NUMBER_ERR"},
    {"70000", "PO_GSTR_NUMBER_TOO_LARGE_65535"},
};

}  // namespace kq::test
