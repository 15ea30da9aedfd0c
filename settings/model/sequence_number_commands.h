#pragma once
// The sequence number page: a four-character sequence number stored in the
// printer, followed by a 16-bit number the page keeps fixed at 1.

#include <string>

#include "settings/model/build_result.h"

namespace kq {

// The page's default field texts; the second field cannot be edited there.
struct SequenceNumberInput {
    std::string sequence = "001A";
    std::string second = "0001";
};

// 1F 77, four sequence bytes, the second number high byte first. The
// sequence is its first four characters, padded on the left with '0' when
// shorter. Refused: second field empty or not all digits ("Please input a
// number"); a sequence not encodable, or not one byte per character.
BuildResult buildSequenceNumber(const SequenceNumberInput& input);

}  // namespace kq
