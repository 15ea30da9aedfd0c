#pragma once
// What the heat time field refuses: anything but plain decimal digits, and
// numbers outside 300 to 800 (a number past 32 bits is too large, not wrapped).

#include "refusal.h"

namespace kq::test {

inline constexpr Refusal kHeatTimeRefusals[] = {
    {"", "PO_GSTR_BM_NUMBER_ERR"},
    {"-300", "PO_GSTR_BM_NUMBER_ERR"},
    {"+300", "PO_GSTR_BM_NUMBER_ERR"},
    {"3 00", "PO_GSTR_BM_NUMBER_ERR"},
    {"300.", "PO_GSTR_BM_NUMBER_ERR"},
    {"300.0", "PO_GSTR_BM_NUMBER_ERR"},
    {"299", "PO_GSTR_HOTTIME_NUMBER_ERR"},
    {"801", "PO_GSTR_HOTTIME_NUMBER_OVER_ERR"},
    {"99999999999", "PO_GSTR_HOTTIME_NUMBER_OVER_ERR"},
    {"99999999999999999999", "PO_GSTR_HOTTIME_NUMBER_OVER_ERR"},
};

}  // namespace kq::test
