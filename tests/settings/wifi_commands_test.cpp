/*
 * Checks the Wi-Fi command builder. The SSID and key are encoded in the locale's set, each after a
 * one-byte length, and the security choice decides which key is checked. Refusals come in the
 * page's order, the SSID before any key.
 */
#include <gtest/gtest.h>

#include "command_text.h"
#include "settings/model/wifi_commands.h"

namespace kq {
namespace {

using test::shown;

// Starts from a default WifiInput, so each case changes only what it names.
WifiInput withSsid(std::string ssid, WifiSecurity security) {
    WifiInput in;
    in.ssid = std::move(ssid);
    in.security = security;
    return in;
}

TEST(WifiCommand, BuildsAndRefusesInThePagesOrder) {
    test::useLocale("C.UTF-8");
    struct Case {
        const char* what;
        WifiInput input;
        const char* expected;
    };
    WifiInput wpa2Ap = withSsid("abc", WifiSecurity::Wpa);
    wpa2Ap.wpaType = WpaType::Wpa2Psk;
    wpa2Ap.pskKey = "secret";
    wpa2Ap.mode = WifiMode::Ap;
    WifiInput wpaTkip = withSsid("abc", WifiSecurity::Wpa);
    wpaTkip.wpaCipher = WpaCipher::Tkip;
    wpaTkip.pskKey = "k";
    WifiInput wepShare = withSsid("abc", WifiSecurity::Wep);
    wepShare.wepType = WepType::Share;
    wepShare.wepKey = "12345";
    WifiInput noneSelectedWithKey = withSsid("abc", WifiSecurity::NoneSelected);
    noneSelectedWithKey.wepKey = "k";
    WifiInput openIgnoresKeys = withSsid("abc", WifiSecurity::Open);
    WifiInput wpaEmptyKey = withSsid("abc", WifiSecurity::Wpa);
    wpaEmptyKey.wepKey = "unused";
    WifiInput emptySsidFirst = withSsid("", WifiSecurity::Wpa);

    // Open sends no key even when one is set. WPA needs a non-empty PSK key and ignores the WEP
    // key. With no security chosen WEP is assumed, and its key must not be empty.
    const Case cases[] = {
        {"page open", {}, "PO_GSTR_WIFI_SSID_EMPTY_ERR"},
        {"SSID checked before the key", emptySsidFirst, "PO_GSTR_WIFI_SSID_EMPTY_ERR"},
        {"open", openIgnoresKeys, "1F 77 03 61 62 63 00 00 00 00"},
        {"WPA2 AES AP", wpa2Ap, "1F 77 03 61 62 63 03 01 06 73 65 63 72 65 74 01"},
        {"WPA TKIP", wpaTkip, "1F 77 03 61 62 63 02 00 01 6B 00"},
        {"WPA empty key", wpaEmptyKey, "PO_GSTR_WIFI_PSKKEY_ERR"},
        {"WEP share", wepShare, "1F 77 03 61 62 63 01 00 05 31 32 33 34 35 00"},
        {"no radio, empty key: WEP assumed", withSsid("abc", WifiSecurity::NoneSelected),
         "PO_GSTR_WIFI_WEP_KEY_ERR"},
        {"no radio: WEP open", noneSelectedWithKey, "1F 77 03 61 62 63 00 01 01 6B 00"},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(buildWifi(c.input)), c.expected) << c.what;
}

TEST(WifiCommand, LengthsCountEncodedBytesAndStopAt255) {
    test::useLocale("C.UTF-8");
    // "é" is two bytes in UTF-8: the length byte says 2, not 1.
    EXPECT_EQ(shown(buildWifi(withSsid("\xC3\xA9", WifiSecurity::Open))), "1F 77 02 C3 A9 00 00 00 00");

    // Besides the SSID, an open command has seven bytes, as the ten bytes of the "abc" case show.
    // So 255 is the longest SSID the length byte can describe.
    EXPECT_EQ(buildWifi(withSsid(std::string(255, 's'), WifiSecurity::Open))->size(), 255U + 7U);
    EXPECT_EQ(shown(buildWifi(withSsid(std::string(256, 's'), WifiSecurity::Open))),
              "PO_GSTR_WIFI_SSID_TOO_LONG");
    // 128 two-byte characters: 128 characters but 256 bytes.
    std::string wide;
    for (int i = 0; i < 128; ++i) wide += "\xC3\xA9";
    // The limit is on encoded bytes, so these 128 characters are refused.
    EXPECT_EQ(shown(buildWifi(withSsid(wide, WifiSecurity::Open))), "PO_GSTR_WIFI_SSID_TOO_LONG");

    WifiInput longKey = withSsid("abc", WifiSecurity::Wpa);
    longKey.pskKey = std::string(256, 'k');
    EXPECT_EQ(shown(buildWifi(longKey)), "PO_GSTR_WIFI_KEY_TOO_LONG");
    longKey.pskKey.pop_back();
    // At 255 key bytes the command is the three SSID bytes, the key and seven more.
    EXPECT_EQ(buildWifi(longKey)->size(), 3U + 255U + 7U);

    test::useLocale("C");
    // In the C locale the non-ASCII SSID cannot be encoded and is refused.
    EXPECT_EQ(shown(buildWifi(withSsid("caf\xC3\xA9", WifiSecurity::Open))), "PO_GSTR_TEXT_NOT_ENCODABLE");
}

}  // namespace
}  // namespace kq
