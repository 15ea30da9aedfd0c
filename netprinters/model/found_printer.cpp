/*
 * Turns a found printer's address and MAC bytes into the texts shown for it, leaving the colon
 * form to hexText.
 */
#include "netprinters/model/found_printer.h"

#include "connection/model/hex_text.h"

namespace kq {

std::string dottedText(const Ipv4Octets& address) {
    std::string text;
    for (const std::uint8_t octet : address) text += (text.empty() ? "" : ".") + std::to_string(octet);
    return text;
}

std::string macDecimalText(const MacBytes& mac) {
    std::string text;
    for (const std::uint8_t byte : mac) text += (text.empty() ? "" : "-") + std::to_string(byte);
    return text;
}

std::string macColonText(const MacBytes& mac) {
    return hexText(mac, ':');
}

}  // namespace kq
