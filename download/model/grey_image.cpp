/*
 * Row converters that turn packed pixels, palette indices or bits into grey levels in out, which
 * must hold one byte per pixel; transparency is flattened onto white.
 */
#include "download/model/grey_image.h"

#include <algorithm>

namespace kq {

void greyFromRgbRow(std::span<const std::uint32_t> pixels, std::uint8_t* out) {
    for (const std::uint32_t p : pixels) *out++ = greyLevel((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

void greyFromArgbRow(std::span<const std::uint32_t> pixels, std::uint8_t* out) {
    for (const std::uint32_t p : pixels) {
        const unsigned alpha = p >> 24;
        // Opaque pixels skip onWhite, which for alpha 255 would return the channel unchanged
        // anyway.
        if (alpha == 0xFF) {
            *out++ = greyLevel((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            continue;
        }
        *out++ = greyLevel(onWhite((p >> 16) & 0xFF, alpha), onWhite((p >> 8) & 0xFF, alpha),
                           onWhite(p & 0xFF, alpha));
    }
}

void greyFromPremultipliedRow(std::span<const std::uint32_t> pixels, std::uint8_t* out) {
    for (const std::uint32_t p : pixels) {
        // The white that shows through is added; a malformed pixel whose
        // channel exceeds its alpha stays white rather than wrapping.
        const unsigned clear = 0xFF - (p >> 24);
        const auto through = [clear](unsigned channel) { return std::min(0xFFu, channel + clear); };
        *out++ = greyLevel(through((p >> 16) & 0xFF), through((p >> 8) & 0xFF), through(p & 0xFF));
    }
}

void greyFromIndexedRow(std::span<const std::uint8_t> indices, const std::uint8_t* greyOfIndex,
                        std::uint8_t* out) {
    // greyOfIndex needs all 256 entries, since any index byte can be looked up.
    for (const std::uint8_t i : indices) *out++ = greyOfIndex[i];
}

void greyFromBitRow(const std::uint8_t* bits, std::size_t width, const std::uint8_t* greyOfBit,
                    std::uint8_t* out) {
    // Pixel 10 is read from byte 1, shifted right by 5.
    for (std::size_t x = 0; x < width; ++x) out[x] = greyOfBit[(bits[x / 8] >> (7 - x % 8)) & 1];
}

}  // namespace kq
