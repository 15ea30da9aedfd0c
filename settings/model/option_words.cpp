/*
 * Checks at compile time that each word table covers its page list without repeats. It also
 * compares words without regard to case and reads code page numbers.
 */
#include "settings/model/option_words.h"

#include <algorithm>
#include <cctype>

#include "settings/model/code_pages.h"
#include "settings/model/number_word.h"

namespace kq {
namespace {

// Every entry a page's list offers has a word, and no word stands for two
// values: checked here so that a list entry added without its word does not
// build.
template <typename T, std::size_t N, std::size_t M>
constexpr bool namesEachEntryOnce(const OptionWords<T, N>& words, const std::array<Choice<T>, M>& list) {
    // Every value the list offers needs a non-empty word.
    for (const auto& choice : list)
        if (wordOf(words, choice.value).empty()) return false;
    // Every pair of table entries is compared, including values the list does not offer.
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (words[i].word == words[j].word || words[i].value == words[j].value) return false;
    return true;
}

// The baud words are checked against both the base list and the Bluetooth list, whose entries
// differ.
static_assert(namesEachEntryOnce(kBaudRateWords, kBaudRates));
static_assert(namesEachEntryOnce(kBaudRateWords, kBluetoothBaudRates));
static_assert(namesEachEntryOnce(kParityWords, kParities));
static_assert(namesEachEntryOnce(kFontWords, kFonts));
static_assert(namesEachEntryOnce(kDensityWords, kDensities));
static_assert(namesEachEntryOnce(kCharsPerLineWords, kCharsPerLine));
static_assert(namesEachEntryOnce(kDhcpWords, kDhcpChoices));
static_assert(namesEachEntryOnce(kDuplexWords, kDuplexModes));
static_assert(namesEachEntryOnce(kWifiModeWords, kWifiModes));
static_assert(namesEachEntryOnce(kWpaTypeWords, kWpaTypes));
static_assert(namesEachEntryOnce(kWpaCipherWords, kWpaCiphers));
static_assert(namesEachEntryOnce(kWepTypeWords, kWepTypes));
static_assert(namesEachEntryOnce(kBluetoothDensityWords, kBluetoothDensities));
static_assert(namesEachEntryOnce(kBluetoothFontWords, kBluetoothFonts));
static_assert(namesEachEntryOnce(kLineEndWords, kLineEnds));
static_assert(namesEachEntryOnce(kBarcode2dWords, kBarcode2dChoices));
static_assert(namesEachEntryOnce(kDataBitsWords, kDataBits));
static_assert(namesEachEntryOnce(kStopBitsWords, kStopBits));
static_assert(namesEachEntryOnce(kHandshakeWords, kHandshakes));
static_assert(namesEachEntryOnce(kEmulationWords, kEmulations));
static_assert(namesEachEntryOnce(kCharacterSetWords, kCharacterSets));
static_assert(namesEachEntryOnce(kPrintSpeedWords, kPrintSpeeds));
static_assert(namesEachEntryOnce(kBarcodeRatioWords, kBarcodeRatios));
static_assert(namesEachEntryOnce(kPaperWidthWords, kPaperWidths));
static_assert(namesEachEntryOnce(kAutoReprintModeWords, kAutoReprintModes));

}  // namespace

// ranges::equal also requires equal lengths. Bytes go through unsigned char so that tolower never
// gets a negative value.
bool sameWord(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// "0xFA" and "250" both give 0xFA. "256" is refused before the cast could wrap it to 0x00. "11"
// (0x0B) is refused because no code page has that value.
std::optional<std::uint8_t> codePageOfWord(std::string_view word) {
    const auto value = parseNumber(word);
    if (!value || *value > 0xFF || !isCodePageValue(static_cast<std::uint8_t>(*value))) return std::nullopt;
    return static_cast<std::uint8_t>(*value);
}

}  // namespace kq
