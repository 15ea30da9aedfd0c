/*
 * Builds the eight-byte 1F 77 command: four text bytes, then the second field's low 16 bits, high
 * byte first.
 */
#include "settings/model/sequence_number_commands.h"

#include "settings/model/page_input.h"
#include "settings/model/printer_text.h"

namespace kq {

namespace {
constexpr std::size_t kSequenceLength = 4;
}  // namespace

BuildResult buildSequenceNumber(const SequenceNumberInput& in) {
    const auto second = readNumberField(in.second);
    if (!second) return refuse(second.error());

    const std::string_view head = firstCharacters(in.sequence, kSequenceLength);
    // Keeps at most four characters and left-pads with '0': "7" becomes "0007", "12345" becomes
    // "1234", and an empty text becomes "0000".
    const std::string padded = std::string(kSequenceLength - characterCount(head), '0') + std::string(head);
    const auto sequence = encodePrinterText(padded);
    if (!sequence) return refuse(sequence.error());
    // The field is exactly four bytes: a character that takes more would
    // push the number out of place.
    if (sequence->size() != kSequenceLength) return refuse("PO_GSTR_SEQUENCE_NUMBER_NOT_SINGLE_BYTE");

    Bytes out{0x1F, 0x77};
    out.insert(out.end(), sequence->begin(), sequence->end());
    // 70000 keeps 4464 (0x1170) and sends 11 70.
    const auto low16 = static_cast<std::uint16_t>(static_cast<std::uint32_t>(*second) & 0xFFFFU);
    out.push_back(static_cast<std::uint8_t>(low16 >> 8));
    out.push_back(static_cast<std::uint8_t>(low16 & 0xFFU));
    return out;
}

}  // namespace kq
