/*
 * Builds the Wi-Fi command by appending the length-counted SSID, then bytes picked from the
 * selected security radio button, then the mode. Each text is encoded to printer bytes against
 * kWifiTextMaxBytes before it is appended. The first refusal met ends the build, and no partial
 * command is returned.
 */
#include "settings/model/wifi_commands.h"

#include "settings/model/printer_text.h"

namespace kq {

namespace {

// Length byte, then the bytes it counts.
void appendCounted(Bytes& out, const Bytes& text) {
    // Both callers pass text encoded against kWifiTextMaxBytes, which fits in one byte; a
    // three-byte SSID writes 03 followed by its three bytes.
    out.push_back(static_cast<std::uint8_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// The empty check runs before encoding, so an empty key reports the page's own empty-key message
// and not an encoding error.
std::expected<Bytes, MessageId> encodeKey(const std::string& key, MessageId emptyMessage) {
    if (key.empty()) return std::unexpected(emptyMessage);
    return encodePrinterText(key, kWifiTextMaxBytes, "PO_GSTR_WIFI_KEY_TOO_LONG");
}

}  // namespace

BuildResult buildWifi(const WifiInput& in) {
    // Checked before encoding so an empty name gets its own message.
    if (in.ssid.empty()) return refuse("PO_GSTR_WIFI_SSID_EMPTY_ERR");
    const auto ssid = encodePrinterText(in.ssid, kWifiTextMaxBytes, "PO_GSTR_WIFI_SSID_TOO_LONG");
    if (!ssid) return refuse(ssid.error());

    Bytes out{0x1F, 0x77};
    appendCounted(out, *ssid);

    if (in.security == WifiSecurity::Open) {
        // An open network carries no key: two zero security bytes and a zero key length.
        out.insert(out.end(), {0x00, 0x00, 0x00});
    } else if (in.security == WifiSecurity::Wpa) {
        out.push_back(in.wpaType == WpaType::WpaPsk ? 0x02 : 0x03);
        out.push_back(in.wpaCipher == WpaCipher::Aes ? 0x01 : 0x00);
        const auto key = encodeKey(in.pskKey, "PO_GSTR_WIFI_PSKKEY_ERR");
        if (!key) return refuse(key.error());
        appendCounted(out, *key);
    } else {
        // WEP, also when no radio button was chosen.
        if (in.wepType == WepType::Open)
            out.insert(out.end(), {0x00, 0x01});
        else
            out.insert(out.end(), {0x01, 0x00});
        const auto key = encodeKey(in.wepKey, "PO_GSTR_WIFI_WEP_KEY_ERR");
        if (!key) return refuse(key.error());
        appendCounted(out, *key);
    }
    out.push_back(in.mode == WifiMode::Ap ? 0x01 : 0x00);
    return out;
}

}  // namespace kq
