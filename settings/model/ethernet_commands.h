#pragma once
// The Ethernet page's four commands: fixed address (IP, mask, gateway), MAC
// address, link speed and duplex, DHCP. The network parameter message sends
// the same address, MAC and duplex commands to a printer found by discovery.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/model/build_result.h"
#include "settings/model/choice.h"

namespace kq {

using Ipv4Octets = std::array<std::uint8_t, 4>;
using MacBytes = std::array<std::uint8_t, 6>;

// The page's defaults are these initializers. An address field left blank
// reads as 0.
struct AddressInput {
    Ipv4Octets ip{192, 168, 1, 87};
    Ipv4Octets mask{255, 255, 255, 0};
    Ipv4Octets gateway{192, 168, 1, 1};
};

// 1F 69 ip, 1F 25 00 mask, 1F 25 01 gateway (20 bytes). An IP whose first
// octet is 0 is refused with PO_GSTR_INVALID_IP; mask and gateway are not
// checked.
BuildResult buildAddress(const AddressInput& input);

// The six MAC fields as typed: decimal numbers, one byte each.
struct MacAddressInput {
    std::array<std::string, 6> fields{"0", "0", "0", "0", "0", "0"};
};

// One field read as the page reads it: its first 3 characters as a decimal
// with optional leading blanks and sign (no digits gives 0), low 8 bits kept.
std::uint8_t readMacField(std::string_view text);
MacBytes readMacFields(const std::array<std::string, 6>& fields);

// 1F 6D and the six bytes. Never refused.
BuildResult buildMacAddress(const MacAddressInput& input);
Bytes macAddressCommand(const MacBytes& mac);

enum class Duplex : std::uint8_t { Full100, Half100, Full10, Half10, Auto };
inline constexpr std::array<Choice<Duplex>, 5> kDuplexModes{{
    {Duplex::Full100, "100Mbps Full Duplex"},
    {Duplex::Half100, "100Mbps Half Duplex"},
    {Duplex::Full10, "10Mbps Full Duplex"},
    {Duplex::Half10, "10Mbps Half Duplex"},
    {Duplex::Auto, "Auto Detect"},
}};

struct DuplexInput {
    Duplex mode = Duplex::Full100;
};

// 1F 70, then fixed (1) or auto (0), 100 Mbit/s (1) or 10 (0), full (1) or
// half (0); auto sends all three as 0.
BuildResult buildDuplex(const DuplexInput& input);
Bytes duplexCommand(Duplex mode);

enum class Dhcp : std::uint8_t { Disable, Enable };
inline constexpr std::array<Choice<Dhcp>, 2> kDhcpChoices{{
    {Dhcp::Disable, "Disable"},
    {Dhcp::Enable, "Enable"},
}};

struct DhcpInput {
    Dhcp dhcp = Dhcp::Disable;
};

// 1F 62 44 and 0 (disable) or 1 (enable).
BuildResult buildDhcp(const DhcpInput& input);

// "A.B.C.D" with each part 0 to 255 in decimal; a blank part reads as 0, as
// in the page's address fields. None for anything else.
std::optional<Ipv4Octets> parseIpv4(std::string_view text);

// Six hexadecimal bytes with ':' or '-' between them ("00:1B:2C:3D:4E:5F").
// None for anything else.
std::optional<MacBytes> parseMac(std::string_view text);

}  // namespace kq
