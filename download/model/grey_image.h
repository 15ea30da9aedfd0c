#pragma once
// An image as grey levels, 0 (black) to 255 (white), the form every decoded
// file is brought into before it is dithered. The row converters are the
// per-format inner loops of that step, kept free of any image library.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kq {

struct GreyImage {
    std::size_t width = 0;
    std::size_t height = 0;
    std::vector<std::uint8_t> levels;  // row by row, top row first

    GreyImage() = default;
    GreyImage(std::size_t w, std::size_t h) : width(w), height(h), levels(w * h) {}
    std::uint8_t* row(std::size_t y) { return levels.data() + y * width; }
    const std::uint8_t* row(std::size_t y) const { return levels.data() + y * width; }
};

// The grey of a colour, in integers so that white stays 255 and equal
// channels keep their value.
constexpr std::uint8_t greyLevel(unsigned red, unsigned green, unsigned blue) {
    return static_cast<std::uint8_t>((30 * red + 59 * green + 11 * blue) / 100);
}

// A colour channel seen through `alpha` against a white background.
constexpr unsigned onWhite(unsigned channel, unsigned alpha) {
    return (channel * alpha + 255 * (255 - alpha) + 127) / 255;
}

// Pixels as 0xAARRGGBB words; the alpha byte is ignored.
void greyFromRgbRow(std::span<const std::uint32_t> pixels, std::uint8_t* out);
// Pixels as 0xAARRGGBB words with straight alpha, flattened onto white.
void greyFromArgbRow(std::span<const std::uint32_t> pixels, std::uint8_t* out);
// The same with the colour channels already multiplied by alpha.
void greyFromPremultipliedRow(std::span<const std::uint32_t> pixels, std::uint8_t* out);
// One byte per pixel looked up in a table of 256 grey levels (palettes).
void greyFromIndexedRow(std::span<const std::uint8_t> indices, const std::uint8_t* greyOfIndex,
                        std::uint8_t* out);
// One bit per pixel, the most significant bit first, looked up in a table of
// two grey levels.
void greyFromBitRow(const std::uint8_t* bits, std::size_t width, const std::uint8_t* greyOfBit,
                    std::uint8_t* out);

}  // namespace kq
