#include "settings/views/page_table.h"

#include <array>

#include "settings/views/barcode2d_page.h"
#include "settings/views/base_page.h"
#include "settings/views/big5_page.h"
#include "settings/views/black_mark_page.h"
#include "settings/views/heat_time_page.h"
#include "settings/views/kbt_page.h"
#include "settings/views/net_page.h"
#include "settings/views/other_page.h"
#include "settings/views/serial_page.h"
#include "settings/views/wifi_page.h"

namespace kq {
namespace {

// One line per page, in tab order.
const std::array<PageSlot, 11> kPages{{
    {"PO_PRINTER_SET_DLG_BASE", "CBaseTabDlg", &makePage<CBaseTabDlg>},
    {"PO_PRINTER_SET_DLG_EHTERNET", "CNetTabDlg", &makePage<CNetTabDlg>},
    {"PO_PRINTER_SET_DLG_WIFI", "CWifiTabDlg", &makePage<CWifiTabDlg>},
    {"PO_PRINTER_SET_DLG_BM", "CBlackMarkTabDlg", &makePage<CBlackMarkTabDlg>},
    {"PO_PRINTER_SET_DLG_KBT", "CKbtTabDlg", &makePage<CKbtTabDlg>},
    {"PO_PRINTER_SET_DLG_HEART_TIME", "CHotTimeDlg", &makePage<CHotTimeDlg>},
    {"PO_PRINTER_SET_DLG_2D_BAR", "C2DBARDlg", &makePage<C2DBARDlg>},
    {"PO_PRINTER_SET_DLG_SERIAL", "CSerialDlg", &makePage<CSerialDlg>},
    {"PO_PRINTER_SET_DLG_SERIAL_PRINTER", "CUDPSearchTabDlg", nullptr},
    {"PO_PRINTER_SET_DLG_BIG5", "CBig5TabDlg", &makePage<CBig5TabDlg>},
    {"PO_PRINTER_SET_DLG_OTHER", "COtherDlg", &makePage<COtherDlg>},
}};

}  // namespace

std::span<const PageSlot> settingsPageTable() {
    return kPages;
}

}  // namespace kq
