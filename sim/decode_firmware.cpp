/*
 * Decodes the firmware frame by reading the four-byte length after 1F 75 and claiming the six-byte
 * prefix plus as many of the announced bytes as arrived. recordFirmware writes the announced and
 * received counts and whether they agree to the "firmware" section, counts one update and builds
 * the line. Both helpers are declared in the header as well as used by the recogniser here.
 */
#include "sim/decode_firmware.h"

#include "sim/decoder.h"

namespace kq::sim {

// Bytes 2 to 5, most significant first: 00 00 01 00 gives 256. The prefix must hold at least six
// bytes.
std::uint32_t announcedFirmwareLength(ByteView prefix) {
    return std::uint32_t{prefix[2]} << 24 | std::uint32_t{prefix[3]} << 16 | std::uint32_t{prefix[4]} << 8 |
           prefix[5];
}

std::string recordFirmware(PrinterState& state, std::uint64_t announced, std::uint64_t received) {
    // Complete only when every announced byte arrived. The recogniser caps the received count at
    // the announced one, so received never exceeds announced from there.
    const bool complete = received == announced;
    state.setSection(QStringLiteral("firmware"), {{"announced", static_cast<qint64>(announced)},
                                                  {"received", static_cast<qint64>(received)},
                                                  {"complete", complete}});
    state.count(QStringLiteral("firmware updates"));
    std::string line = "firmware: " + std::to_string(announced) + " bytes";
    if (!complete) line += ", only " + std::to_string(received) + " arrived (incomplete)";
    return line;
}

void registerFirmwareRecognisers(RecogniserTable& table) {
    table.push_back({{0x1F, 0x75}, [](ByteView bytes, PrinterState& state) -> std::optional<Decoded> {
                         // Fewer than six bytes cannot carry the length, so nothing is claimed.
                         if (bytes.size() < kFirmwarePrefixSize) return std::nullopt;
                         const std::uint64_t announced = announcedFirmwareLength(bytes);
                         // A frame cut short takes the rest of the delivery with it.
                         const std::uint64_t received =
                             std::min<std::uint64_t>(announced, bytes.size() - kFirmwarePrefixSize);
                         return Decoded{kFirmwarePrefixSize + static_cast<std::size_t>(received),
                                        recordFirmware(state, announced, received)};
                     }});
}

}  // namespace kq::sim
