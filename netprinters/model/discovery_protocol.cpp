/*
 * Builds and reads the discovery datagrams. Both readers use keywordPosition(), which looks only
 * before the first zero byte. Because of that, a reply's binary fields, read at fixed offsets
 * after the keyword, may hold zeros without hiding the keyword.
 */
#include "netprinters/model/discovery_protocol.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kq {
namespace {

constexpr std::string_view kSearchKeyword = "VNSEARCH";
constexpr std::string_view kReplyKeyword = "VNFOUND";

// Where `keyword` starts in the bytes before the first zero byte.
std::optional<std::size_t> keywordPosition(ByteView datagram, std::string_view keyword) {
    // When there is no zero byte, textEnd is the datagram's end, so the whole datagram is
    // searched.
    const auto textEnd = std::find(datagram.begin(), datagram.end(), std::uint8_t{0});
    const auto found =
        std::search(datagram.begin(), textEnd, keyword.begin(), keyword.end(),
                    [](std::uint8_t byte, char letter) { return byte == static_cast<std::uint8_t>(letter); });
    if (found == textEnd) return std::nullopt;
    return static_cast<std::size_t>(found - datagram.begin());
}

// `N` bytes from `at`, zero where the datagram ends early.
template <std::size_t N>
std::array<std::uint8_t, N> bytesAt(ByteView datagram, std::size_t at) {
    std::array<std::uint8_t, N> out{};
    // Checking at + i against the size stops reads at a short datagram's end. For example, a
    // 10-byte reply with the keyword at 0 gives a MAC of bytes 7 to 9 followed by three zeros.
    for (std::size_t i = 0; i < N && at + i < datagram.size(); ++i) out[i] = datagram[at + i];
    return out;
}

}  // namespace

Bytes searchRequest() {
    Bytes request(kSearchKeyword.begin(), kSearchKeyword.end());
    request.push_back(0x00);
    return request;
}

bool isSearchRequest(ByteView datagram) {
    return keywordPosition(datagram, kSearchKeyword).has_value();
}

std::optional<FoundPrinter> parseDiscoveryReply(ByteView datagram, const Ipv4Octets& source) {
    // This is the same size as the listener's receive buffer.
    if (datagram.size() > kMaxDiscoveryReply) return std::nullopt;
    const auto keyword = keywordPosition(datagram, kReplyKeyword);
    if (!keyword) return std::nullopt;
    FoundPrinter printer;
    printer.mac = bytesAt<6>(datagram, *keyword + kReplyMacOffset);
    printer.ip = source;
    printer.mask = bytesAt<4>(datagram, *keyword + kReplyMaskOffset);
    printer.gateway = bytesAt<4>(datagram, *keyword + kReplyGatewayOffset);
    return printer;
}

Bytes discoveryReply(const MacBytes& mac, const Ipv4Octets& ownAddress, const Ipv4Octets& mask,
                     const Ipv4Octets& gateway) {
    // The reply is 7 keyword bytes, then 6 + 4 + 4 + 4 field bytes: 25 in all. The MAC starts at
    // 7, the own address at 13, the mask at 17 and the gateway at 21, which are the offsets the
    // parser reads.
    Bytes reply(kReplyKeyword.begin(), kReplyKeyword.end());
    for (const auto& part : {ByteView{mac}, ByteView{ownAddress}, ByteView{mask}, ByteView{gateway}})
        reply.insert(reply.end(), part.begin(), part.end());
    return reply;
}

}  // namespace kq
