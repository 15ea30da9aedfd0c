/*
 * Encodes the FS q logo definition as a list of separate sends, and the FS p command that prints
 * one logo.
 */
#include "download/model/logo_commands.h"

namespace kq {

std::expected<std::vector<Bytes>, MessageId> buildLogoDefinition(std::vector<LogoRaster> logos) {
    if (logos.empty()) return std::unexpected(MessageId{"PO_GSTR_SELECT_LOGO_ERR"});
    if (logos.size() > kMaxLogos) return std::unexpected(MessageId{"PO_GSTR_LOGO_LIST_MAX"});
    std::vector<Bytes> sends;
    // One header, then a size send and a raster send per logo; with at most 64 logos, the count
    // fits the header's single byte.
    sends.reserve(1 + 2 * logos.size());
    sends.push_back({0x1C, 0x71, static_cast<std::uint8_t>(logos.size())});
    for (LogoRaster& logo : logos) {
        const auto low = [](std::uint16_t units) { return static_cast<std::uint8_t>(units & 0xFF); };
        const auto high = [](std::uint16_t units) { return static_cast<std::uint8_t>(units >> 8); };
        // A logo 13 units wide and 7 high sends 0D 00 07 00.
        sends.push_back(
            {low(logo.unitsWide), high(logo.unitsWide), low(logo.unitsHigh), high(logo.unitsHigh)});
        sends.push_back(std::move(logo.columns));
    }
    return sends;
}

Bytes buildPrintLogo(std::uint8_t number) {
    return {0x1C, 0x70, number, 0x00};
}

}  // namespace kq
