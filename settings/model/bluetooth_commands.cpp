/*
 * Builds the Bluetooth page's three commands. buildBluetoothParams checks the four number fields
 * through readField before building anything, then fills a fixed 12-byte head, a 16-byte payload
 * and a checksum. The name and model commands share identityCommand, which checks both texts and
 * encodes them for the printer.
 */
#include "settings/model/bluetooth_commands.h"

#include "settings/model/page_input.h"
#include "settings/model/printer_text.h"

namespace kq {

namespace {

// Errors from readNumberField pass through; 65535 is accepted and sent as FF FF.
std::expected<std::uint16_t, MessageId> readField(const std::string& text) {
    const auto value = readNumberField(text);
    if (!value) return std::unexpected(value.error());
    // The printer keeps 16 bits; a larger number would arrive wrapped around.
    if (*value > kBluetoothFieldMax) return std::unexpected(MessageId("PO_GSTR_NUMBER_TOO_LARGE_65535"));
    return static_cast<std::uint16_t>(*value);
}

void appendLowFirst(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFFU));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Two texts, each ended by a NUL, behind a three-byte head.
BuildResult identityCommand(std::uint8_t which, const std::string& first, MessageId firstEmpty,
                            const std::string& second, MessageId secondEmpty) {
    // The first text is checked for emptiness before the second, and both before any encoding, so
    // an empty field is reported ahead of one that cannot be encoded.
    if (first.empty()) return refuse(firstEmpty);
    if (second.empty()) return refuse(secondEmpty);
    const auto a = encodePrinterText(first);
    if (!a) return refuse(a.error());
    const auto b = encodePrinterText(second);
    if (!b) return refuse(b.error());
    Bytes out{0x1F, 0x53, which};
    out.insert(out.end(), a->begin(), a->end());
    out.push_back(0x00);
    out.insert(out.end(), b->begin(), b->end());
    out.push_back(0x00);
    return out;
}

}  // namespace

BuildResult buildBluetoothParams(const BluetoothParamsInput& in) {
    std::array<std::uint16_t, 4> numbers{};
    const std::array<const std::string*, 4> fields{&in.idleTime, &in.offTime, &in.maxFeed, &in.pageLength};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto value = readField(*fields[i]);
        if (!value) return refuse(value.error());
        numbers[i] = *value;
    }

    Bytes out{0x03, 0xFF, 0x60, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x8C, 0x00};
    // The bit rate goes in as four bytes, high byte first, unlike the number fields after it.
    const std::uint32_t baud = bitsPerSecond(in.baudRate);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>((baud >> shift) & 0xFFU));
    out.push_back(in.codePage);
    out.push_back(static_cast<std::uint8_t>(in.density));
    out.push_back(static_cast<std::uint8_t>(in.font));
    out.push_back(static_cast<std::uint8_t>(in.lineEnd));
    // Idle time, off time, max feed and page length follow in that order, each low byte first, so
    // 200 becomes C8 00.
    for (const std::uint16_t n : numbers) appendLowFirst(out, n);

    std::uint8_t checksum = 0;
    // The checksum covers only the 16 payload bytes from index 12 on; index 11 is its placeholder
    // in the head.
    for (std::size_t i = 12; i < out.size(); ++i) checksum ^= out[i];
    out[11] = checksum;
    return out;
}

BuildResult buildBluetoothName(const BluetoothNameInput& in) {
    return identityCommand(0x01, in.name, "PO_GSTR_KBT_DEV_NAME_EMPTY_ERR", in.pin,
                           "PO_GSTR_KBT_PIN_EMPTY_ERR");
}

BuildResult buildBluetoothModel(const BluetoothModelInput& in) {
    return identityCommand(0x02, in.model, "PO_GSTR_KBT_MODEL_NAME_EMPTY_ERR", in.serial,
                           "PO_GSTR_KBT_SERIAL_EMPTY_ERR");
}

}  // namespace kq
