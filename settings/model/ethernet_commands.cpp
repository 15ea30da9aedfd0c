/*
 * Turns the Ethernet page's inputs into printer commands and parses the address and MAC texts
 * kqtool takes. Only buildAddress can refuse. The MAC and duplex builders wrap Bytes-returning
 * helpers that other callers can use directly.
 */
#include "settings/model/ethernet_commands.h"

#include "settings/model/page_input.h"

namespace kq {

namespace {
void append(Bytes& out, const auto& more) {
    out.insert(out.end(), more.begin(), more.end());
}
}  // namespace

BuildResult buildAddress(const AddressInput& in) {
    if (in.ip[0] == 0) return refuse("PO_GSTR_INVALID_IP");
    Bytes out{0x1F, 0x69};
    append(out, in.ip);
    append(out, Bytes{0x1F, 0x25, 0x00});
    append(out, in.mask);
    append(out, Bytes{0x1F, 0x25, 0x01});
    append(out, in.gateway);
    return out;
}

// Only three characters are read, so "1234" gives 123. "300" keeps 300 & 0xFF = 44, and "-1"
// becomes 0xFFFFFFFF & 0xFF = 255.
std::uint8_t readMacField(std::string_view text) {
    // Keeping the low 8 bits is what the page does with 300 or -1.
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(readLeadingInteger(text, 3)) & 0xFFU);
}

MacBytes readMacFields(const std::array<std::string, 6>& fields) {
    MacBytes mac{};
    for (std::size_t i = 0; i < mac.size(); ++i) mac[i] = readMacField(fields[i]);
    return mac;
}

Bytes macAddressCommand(const MacBytes& mac) {
    return Bytes{0x1F, 0x6D, mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]};
}

BuildResult buildMacAddress(const MacAddressInput& in) {
    return macAddressCommand(readMacFields(in.fields));
}

// A value outside the five named modes also falls through to the auto bytes.
Bytes duplexCommand(Duplex mode) {
    switch (mode) {
        case Duplex::Full100:
            return {0x1F, 0x70, 0x01, 0x01, 0x01};
        case Duplex::Half100:
            return {0x1F, 0x70, 0x01, 0x01, 0x00};
        case Duplex::Full10:
            return {0x1F, 0x70, 0x01, 0x00, 0x01};
        case Duplex::Half10:
            return {0x1F, 0x70, 0x01, 0x00, 0x00};
        case Duplex::Auto:
            break;
    }
    return {0x1F, 0x70, 0x00, 0x00, 0x00};
}

BuildResult buildDuplex(const DuplexInput& in) {
    return duplexCommand(in.mode);
}

BuildResult buildDhcp(const DhcpInput& in) {
    return Bytes{0x1F, 0x62, 0x44, static_cast<std::uint8_t>(in.dhcp == Dhcp::Enable ? 0x01 : 0x00)};
}

// The first three parts must end at a dot and the fourth must not, so "1.2.3" and "1.2.3.4.5"
// fail. An empty part passes isDecimal and reads as 0, so "10..0.1" gives 10.0.0.1. "256" fails
// the range check, and "0001" fails the length check.
std::optional<Ipv4Octets> parseIpv4(std::string_view text) {
    Ipv4Octets octets{};
    for (std::size_t i = 0; i < octets.size(); ++i) {
        const std::size_t dot = text.find('.');
        const bool last = i + 1 == octets.size();
        if (last != (dot == std::string_view::npos)) return std::nullopt;
        const std::string_view part = text.substr(0, dot);
        if (part.size() > 3 || !isDecimal(part)) return std::nullopt;
        const std::int32_t value = readDecimal(part);
        if (value > 255) return std::nullopt;
        octets[i] = static_cast<std::uint8_t>(value);
        if (!last) text.remove_prefix(dot + 1);
    }
    return octets;
}

// Each byte needs exactly two hex digits, and separators may be mixed. "00-1b:2C-3d:4E-5f" is
// accepted, but a one-digit byte or trailing text is refused.
std::optional<MacBytes> parseMac(std::string_view text) {
    const auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    MacBytes mac{};
    for (std::size_t i = 0; i < mac.size(); ++i) {
        if (text.size() < 2 || hexValue(text[0]) < 0 || hexValue(text[1]) < 0) return std::nullopt;
        mac[i] = static_cast<std::uint8_t>(hexValue(text[0]) * 16 + hexValue(text[1]));
        text.remove_prefix(2);
        if (i + 1 < mac.size()) {
            if (text.empty() || (text[0] != ':' && text[0] != '-')) return std::nullopt;
            text.remove_prefix(1);
        }
    }
    if (!text.empty()) return std::nullopt;
    return mac;
}

}  // namespace kq
