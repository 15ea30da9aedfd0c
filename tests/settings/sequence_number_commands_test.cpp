/*
 * Checks the sequence number builder. The text is padded on the left with 30 bytes or cut to four,
 * and the second field is read as a decimal sent in two bytes.
 */
#include <gtest/gtest.h>

#include "command_text.h"
#include "settings/model/sequence_number_commands.h"

namespace kq {
namespace {

using test::shown;

TEST(SequenceNumber, PadsCutsAndRefuses) {
    test::useLocale("C.UTF-8");
    struct Case {
        SequenceNumberInput input;
        const char* expected;
    };
    // 258 is 0x0102, so the second number goes high byte first. A character that needs two bytes
    // in the locale's set is refused even though it encodes.
    const Case cases[] = {
        {{}, "1F 77 30 30 31 41 00 01"},
        {{.sequence = ""}, "1F 77 30 30 30 30 00 01"},
        {{.sequence = "7"}, "1F 77 30 30 30 37 00 01"},
        {{.sequence = "ABCDEF"}, "1F 77 41 42 43 44 00 01"},
        {{.sequence = "- +"}, "1F 77 30 2D 20 2B 00 01"},
        {{.sequence = "\xC3\xA9"}, "PO_GSTR_SEQUENCE_NUMBER_NOT_SINGLE_BYTE"},  // two bytes in UTF-8
        {{.second = ""}, "PO_GSTR_BM_NUMBER_ERR"},
        {{.second = "x1"}, "PO_GSTR_BM_NUMBER_ERR"},
        {{.second = "258"}, "1F 77 30 30 31 41 01 02"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(buildSequenceNumber(c.input)), c.expected) << c.input.sequence;

    test::useLocale("C");
    EXPECT_EQ(shown(buildSequenceNumber({.sequence = "\xC3\xA9"})), "PO_GSTR_TEXT_NOT_ENCODABLE");
}

}  // namespace
}  // namespace kq
