#include "settings/views/page_table.h"

#include <array>

#include "settings/views/barcode2d_page.h"
#include "settings/views/base_page.h"
#include "settings/views/big5_page.h"
#include "settings/views/black_mark_page.h"
#include "settings/views/bluetooth_page.h"
#include "settings/views/ethernet_page.h"
#include "settings/views/heat_time_page.h"
#include "settings/views/sequence_number_page.h"
#include "settings/views/serial_framing_page.h"
#include "settings/views/wifi_page.h"

namespace kq {
namespace {

// One line per page, in tab order. The object name is the page's window class
// name, which lookups by name, accessibility names and screenshots keep using.
const std::array<PageSlot, 11> kPages{{
    {"PO_PRINTER_SET_DLG_BASE", "CBaseTabDlg", &makePage<BasePage>},
    {"PO_PRINTER_SET_DLG_EHTERNET", "CNetTabDlg", &makePage<EthernetPage>},
    {"PO_PRINTER_SET_DLG_WIFI", "CWifiTabDlg", &makePage<WifiPage>},
    {"PO_PRINTER_SET_DLG_BM", "CBlackMarkTabDlg", &makePage<BlackMarkPage>},
    {"PO_PRINTER_SET_DLG_KBT", "CKbtTabDlg", &makePage<BluetoothPage>},
    {"PO_PRINTER_SET_DLG_HEART_TIME", "CHotTimeDlg", &makePage<HeatTimePage>},
    {"PO_PRINTER_SET_DLG_2D_BAR", "C2DBARDlg", &makePage<Barcode2dPage>},
    {"PO_PRINTER_SET_DLG_SERIAL", "CSerialDlg", &makePage<SerialFramingPage>},
    {"PO_PRINTER_SET_DLG_SERIAL_PRINTER", "CUDPSearchTabDlg", nullptr},
    {"PO_PRINTER_SET_DLG_BIG5", "CBig5TabDlg", &makePage<Big5Page>},
    {"PO_PRINTER_SET_DLG_OTHER", "COtherDlg", &makePage<SequenceNumberPage>},
}};

}  // namespace

std::span<const PageSlot> settingsPageTable() {
    return kPages;
}

}  // namespace kq
