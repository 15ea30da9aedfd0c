#pragma once
// The desktop program's own texts around the fixed messages: tooltips,
// range hints, the busy line, the connection line and the context added to
// a result's detail text. Kept apart from the built-in table so that its
// rows stay exactly as they are.

#include <array>

#include "catalog/builtin_table.h"

namespace kq {

inline constexpr std::array kWindowTexts{
    // A number field's allowed values, beside it and as its placeholder.
    CatalogRow{"PO_GSTR_HINT_RANGE", "%1–%2"},
    // Where sends go: the connection line and the busy line.
    CatalogRow{"PO_GSTR_CONNECTION_NETWORK", "Network printer %1"},
    CatalogRow{"PO_GSTR_CONNECTION_NETWORK_UNSET", "Network printer (no address yet: Config Port)"},
    CatalogRow{"PO_GSTR_CONNECTION_SERIAL", "Serial %1, %2"},
    CatalogRow{"PO_GSTR_CONNECTION_SERIAL_UNSET", "Serial %1 (not configured yet: Config Port)"},
    CatalogRow{"PO_GSTR_CONNECTION_PARALLEL", "Parallel %1"},
    CatalogRow{"PO_GSTR_CONNECTION_USB", "USB printer %1"},
    CatalogRow{"PO_GSTR_CONNECTION_USB_NONE", "USB printer (none connected)"},
    CatalogRow{"PO_GSTR_CONNECTION_QUEUE", "CUPS queue %1"},
    CatalogRow{"PO_GSTR_CONNECTION_NO_QUEUES", "No printer queues installed"},
    CatalogRow{"PO_GSTR_BUSY_SENDING", "Sending to %1…"},
    CatalogRow{"PO_GSTR_BUSY_WAITING_FOR_CLOSE", "Waiting for the printer to close the connection…"},
    // The detail text under a send's result.
    CatalogRow{"PO_GSTR_SETTING_KBT_PARAMETERS", "Printer parameters"},
    CatalogRow{"PO_GSTR_RESULT_CONNECTION", "Connection: %1"},
    CatalogRow{"PO_GSTR_RESULT_SETTING", "Setting: %1"},
    CatalogRow{"PO_GSTR_RESULT_REASON", "Reason: %1"},
    CatalogRow{"PO_GSTR_NEXT_NETWORK",
               "Is the printer switched on and in this network? Check the address with Config Port, or find "
               "the printer with Search Printer."},
    CatalogRow{"PO_GSTR_NEXT_OPEN_SERIAL",
               "Is the printer connected to this port and switched on? If the reason names a group, join it "
               "and log in again."},
    CatalogRow{"PO_GSTR_NEXT_SERIAL",
               "Is the printer switched on? Check the cable and the port's speed with Config Port."},
    CatalogRow{"PO_GSTR_NEXT_OPEN_DEVICE",
               "Is the printer connected and switched on? If the reason names a group, join it and log in "
               "again."},
    CatalogRow{"PO_GSTR_NEXT_PRINTER_READY", "Is the printer switched on, on line and loaded with paper?"},
    CatalogRow{"PO_GSTR_NEXT_QUEUE_MISSING",
               "Is CUPS running and does the queue still exist? lpstat -p lists the queues."},
    CatalogRow{"PO_GSTR_NEXT_QUEUE_REJECTS", "The queue does not accept jobs: cupsaccept QUEUE lets it."},
    CatalogRow{"PO_GSTR_NEXT_QUEUE", "Check the queue and its printer with lpstat -p."},
};

}  // namespace kq
