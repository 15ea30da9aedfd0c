// Stored logos: their definition (1C 71 n, then each logo's size and raster)
// and printing one of them (1C 70 n m).

#include "sim/decoder.h"

namespace kq::sim {
namespace {

// Puts one line per entry, separated by newlines, so one Decoded can report several logos.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

// bytes[2] gives the logo count. beginDefinition starts the stored set afresh, then feed takes
// what it can from after the three-byte head and adds its lines. The command length is 3 plus what
// feed took.
std::optional<Decoded> decodeDefinition(ByteView bytes, PrinterState& state) {
    if (bytes.size() < 3) return std::nullopt;
    const std::size_t count = bytes[2];
    std::vector<std::string> lines{"logo definition: " + std::to_string(count) +
                                   " logos, replacing those stored"};
    StoredLogos& logos = state.logos();
    logos.beginDefinition(count);
    // What this delivery does not hold arrives with the next ones.
    const std::size_t taken = logos.feed(bytes.subspan(3), lines);
    if (logos.expectingMore()) lines.push_back("logo definition: waiting for the rest");
    return Decoded{3 + taken, joined(lines)};
}

// Only the low two bits count. For example, 0x05 has low bits 1 and gives double width.
const char* sizeName(std::uint8_t mode) {
    switch (mode & 0x03) {
        case 1:
            return "double width";
        case 2:
            return "double height";
        case 3:
            return "quadruple size";
        default:
            return "normal size";
    }
}

}  // namespace

// With no definition pending, returns nothing and leaves `bytes` alone. Otherwise `bytes` is moved
// past what feed took, so the caller decodes only what is left.
std::vector<std::string> continueLogoDefinition(ByteView& bytes, PrinterState& state) {
    std::vector<std::string> lines;
    if (!state.logos().expectingMore()) return lines;
    const std::size_t taken = state.logos().feed(bytes, lines);
    bytes = bytes.subspan(taken);
    if (state.logos().expectingMore()) lines.push_back("logo definition: waiting for the rest");
    return lines;
}

void registerLogoRecognisers(RecogniserTable& table) {
    table.push_back({{0x1C, 0x71}, decodeDefinition});
    table.push_back(fixedLength({0x1C, 0x70}, 4, [](ByteView c, PrinterState& state) {
        const std::size_t number = c[2];
        state.count(QStringLiteral("logos printed"));
        // Logo numbers start at 1. Number 0 or one above the stored count is still counted as
        // printed, only marked as not stored.
        const bool stored = number >= 1 && number <= state.logos().count();
        return "print stored logo " + std::to_string(number) + ", " + sizeName(c[3]) +
               (stored ? "" : " (no such logo stored)");
    }));
}

}  // namespace kq::sim
