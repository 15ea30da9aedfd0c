#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "settings/model/option_words.h"

namespace kq {
namespace {

// The profiles count a list's entries by position, so the words come in the
// page's order even where kqtool lists them otherwise, and a list that offers
// fewer entries than its type has gets only those.
TEST(OptionWords, FollowThePagesListOrderAndOfferOnlyItsEntries) {
    EXPECT_EQ(wordsInListOrder(kDhcpWords, kDhcpChoices),
              (std::vector<std::string_view>{"disable", "enable"}));
    EXPECT_EQ(wordsInListOrder(kBaudRateWords, kBluetoothBaudRates),
              (std::vector<std::string_view>{"9600", "19200", "38400", "57600", "115200"}));
    EXPECT_EQ(wordOf(kBlackMarkActionWords, BlackMarkAction::PrintOffset), "print-offset");
}

// Decimal or 0x.., as kqtool reads every number; only a code page's value.
TEST(CodePageWord, IsAValueOfTheCodePageTableWrittenAsKqtoolReadsNumbers) {
    struct Case {
        std::string_view word;
        std::optional<std::uint8_t> value;
    };
    for (const auto& [word, value] : {
             Case{"0xFA", 0xFA},
             Case{"0Xfa", 0xFA},
             Case{"250", 0xFA},
             Case{"0", 0x00},
             Case{"049", 0x31},
             Case{"0x0B", std::nullopt},    // between the tables' values
             Case{"0x1FA", std::nullopt},   // above a byte, even though its low byte is one
             Case{"0x0x10", std::nullopt},  // one prefix only
             Case{"0x", std::nullopt},
             Case{"", std::nullopt},
             Case{"+5", std::nullopt},
             Case{" 5", std::nullopt},
             Case{"5 ", std::nullopt},
             Case{"-1", std::nullopt},
             Case{"FA", std::nullopt},
         })
        EXPECT_EQ(codePageOfWord(word), value) << word;
}

}  // namespace
}  // namespace kq
