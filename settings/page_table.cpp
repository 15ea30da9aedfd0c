/*
 * Lists the settings pages in tab order. Each entry pairs a text id with a class name and an
 * optional factory, and settingsPageTable exposes the fixed array as a read-only span.
 */
#include "settings/page_table.h"

#include <array>

#include "settings/base_page.h"

namespace kq {
namespace {

// One line per page, in tab order.
const std::array<PageSlot, 11> kPages{{
    {"PO_PRINTER_SET_DLG_BASE", "CBaseTabDlg", &makePage<CBaseTabDlg>},
    {"PO_PRINTER_SET_DLG_EHTERNET", "CNetTabDlg", nullptr},
    {"PO_PRINTER_SET_DLG_WIFI", "CWifiTabDlg", nullptr},
    {"PO_PRINTER_SET_DLG_BM", "CBlackMarkTabDlg", nullptr},
    {"PO_PRINTER_SET_DLG_KBT", "CKbtTabDlg", nullptr},
    {"PO_PRINTER_SET_DLG_HEART_TIME", "CHotTimeDlg", nullptr},
    {"PO_PRINTER_SET_DLG_2D_BAR", "C2DBARDlg", nullptr},
    {"PO_PRINTER_SET_DLG_SERIAL", "CSerialDlg", nullptr},
    {"PO_PRINTER_SET_DLG_SERIAL_PRINTER", "CUDPSearchTabDlg", nullptr},
    {"PO_PRINTER_SET_DLG_BIG5", "CBig5TabDlg", nullptr},
    {"PO_PRINTER_SET_DLG_OTHER", "COtherDlg", nullptr},
}};

}  // namespace

// The span views a namespace-level array, so it stays valid for the whole run.
std::span<const PageSlot> settingsPageTable() { return kPages; }

}  // namespace kq
