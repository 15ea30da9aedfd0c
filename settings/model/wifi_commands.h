#pragma once
// The Wi-Fi page: network name, station or access point, and the security
// (open, WPA-PSK/WPA2-PSK with a pre-shared key, or WEP with a key), sent as
// one command.

#include <array>
#include <cstdint>
#include <string>

#include "settings/model/build_result.h"
#include "settings/model/choice.h"

namespace kq {

enum class WifiMode : std::uint8_t { Sta, Ap };
inline constexpr std::array<Choice<WifiMode>, 2> kWifiModes{{{WifiMode::Sta, "STA"}, {WifiMode::Ap, "AP"}}};

// Which of the three radio buttons is selected; none is when the page opens.
enum class WifiSecurity : std::uint8_t { NoneSelected, Open, Wpa, Wep };

enum class WpaType : std::uint8_t { WpaPsk, Wpa2Psk };
inline constexpr std::array<Choice<WpaType>, 2> kWpaTypes{
    {{WpaType::WpaPsk, "WPA-PSK"}, {WpaType::Wpa2Psk, "WPA2-PSK"}}};

// "TPIK" is how the page has always spelt TKIP.
enum class WpaCipher : std::uint8_t { Aes, Tkip };
inline constexpr std::array<Choice<WpaCipher>, 2> kWpaCiphers{
    {{WpaCipher::Aes, "AES"}, {WpaCipher::Tkip, "TPIK"}}};

enum class WepType : std::uint8_t { Open, Share };
inline constexpr std::array<Choice<WepType>, 2> kWepTypes{
    {{WepType::Open, "OPEN"}, {WepType::Share, "SHARE"}}};

// The page's defaults are these initializers. Texts as typed (UTF-8).
struct WifiInput {
    std::string ssid;
    WifiMode mode = WifiMode::Sta;
    WifiSecurity security = WifiSecurity::NoneSelected;
    WpaType wpaType = WpaType::WpaPsk;
    WpaCipher wpaCipher = WpaCipher::Aes;
    std::string pskKey;
    WepType wepType = WepType::Open;
    std::string wepKey;
};

// The longest SSID or key in bytes: the command carries each length in a byte.
inline constexpr std::size_t kWifiTextMaxBytes = 255;

// 1F 77, SSID length and bytes, two security bytes, key length and bytes
// (none for an open network), mode. Refusals in order: empty SSID, SSID not
// encodable or too long, then the chosen key empty, not encodable or too
// long. With no radio selected the WEP form is used.
BuildResult buildWifi(const WifiInput& input);

}  // namespace kq
