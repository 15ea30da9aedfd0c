#pragma once
// What each millimetre field of the black mark page (length, width, print and
// cut offsets) refuses: anything but plain decimal digits, and a number whose
// dots no longer fit 16 bits.

#include "refusal.h"

namespace kq::test {

inline constexpr Refusal kBlackMarkRefusals[] = {
    {"", "PO_GSTR_BM_NUMBER_ERR"},
    {"-1", "PO_GSTR_BM_NUMBER_ERR"},
    {" 1", "PO_GSTR_BM_NUMBER_ERR"},
    {"1.5", "PO_GSTR_BM_NUMBER_ERR"},
    {"8192", "PO_GSTR_NUMBER_TOO_LARGE_8191"},
    {"99999999999", "PO_GSTR_NUMBER_TOO_LARGE_8191"},
};

}  // namespace kq::test
