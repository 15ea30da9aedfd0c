// The Wi-Fi command: 1F 77, SSID with its length, two security bytes, key
// with its length, mode. It shares its prefix with the sequence number, so it
// claims only bytes that form a whole, consistent Wi-Fi command.

#include <QJsonObject>

#include "settings/model/wifi_commands.h"
#include "sim/decode_helpers.h"
#include "sim/decoder.h"

namespace kq::sim {
namespace {

// Open means both bytes zero and no key. Every other result needs a key. A first byte of 02 or 03
// gives WPA or WPA2, with AES for 01 and TKIP for 00. 00 01 and 01 00 are the two WEP forms.
// Anything else gives nullopt and rejects the command.
std::optional<std::string> security(std::uint8_t a, std::uint8_t b, bool hasKey) {
    if (a == 0x00 && b == 0x00 && !hasKey) return "open";
    if (!hasKey) return std::nullopt;
    if (a == 0x02 || a == 0x03) {
        if (b > 0x01) return std::nullopt;
        return std::string{a == 0x02 ? "WPA-PSK" : "WPA2-PSK"} + " " + (b == 0x01 ? "AES" : "TKIP");
    }
    if (a == 0x00 && b == 0x01) return "WEP open";
    if (a == 0x01 && b == 0x00) return "WEP share";
    return std::nullopt;
}

// The layout is: n at index 2, the SSID, two security bytes, the key length k, the key, then the
// mode. For example, n = 4 and k = 8 put k at 9, the mode at 18, and give a length of 19.
std::optional<Decoded> decodeWifi(ByteView bytes, PrinterState& state) {
    if (bytes.size() < 3) return std::nullopt;
    const std::size_t n = bytes[2];
    const std::size_t keyAt = 3 + n + 2;
    // An empty SSID is refused, so such bytes are left to the other 1F 77 recogniser.
    if (n == 0 || bytes.size() < keyAt + 1) return std::nullopt;
    const std::size_t k = bytes[keyAt];
    const std::size_t length = keyAt + 1 + k + 1;
    if (bytes.size() < length) return std::nullopt;
    const auto kind = security(bytes[3 + n], bytes[3 + n + 1], k > 0);
    const std::uint8_t mode = bytes[length - 1];
    // Only modes 0 and 1 make a Wi-Fi command. Any other byte rejects the whole command.
    if (!kind || mode > 0x01) return std::nullopt;

    const ByteView ssid = bytes.subspan(3, n);
    QJsonObject wifi;
    wifi.insert(QStringLiteral("ssid"), QString::fromStdString(escaped(ssid)));
    wifi.insert(QStringLiteral("security"), QString::fromStdString(*kind));
    // Only the key's length is kept. The key bytes go neither into the state nor into the line.
    wifi.insert(QStringLiteral("keyLength"), static_cast<int>(k));
    wifi.insert(QStringLiteral("mode"), QString::fromStdString(nameOf(kWifiModes, mode)));
    state.setSection(QStringLiteral("wifi"), wifi);

    std::string line = "wifi: SSID " + quoted(ssid) + ", " + *kind;
    if (k > 0) line += ", key of " + std::to_string(k) + " bytes";
    return Decoded{length, line + ", mode " + nameOf(kWifiModes, mode)};
}

}  // namespace

// Both 1F 77 prefixes have the same length, and the decoder's stable sort keeps table order.
// Registered first, this one is tried before the sequence number.
void registerWifiRecognisers(RecogniserTable& table) {
    table.push_back({{0x1F, 0x77}, decodeWifi});
}

}  // namespace kq::sim
