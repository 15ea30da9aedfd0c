#pragma once
// A logo as the printer stores it: dots dithered from grey levels, packed
// column by column. The image is rounded up to whole bytes in both
// directions (X = ceil(width / 8), Y = ceil(height / 8)); the raster is 8 * X
// columns of Y bytes each, left to right, each column top to bottom, bit 7
// the topmost of its eight dots. The rounding margins stay blank.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "connection/model/bytes.h"
#include "download/model/grey_image.h"

namespace kq {

// The stored-image command carries X and Y in two bytes each.
inline constexpr std::size_t kMaxLogoUnits = 0xFFFF;

struct LogoRaster {
    std::size_t width = 0;        // dots of the image
    std::size_t height = 0;       // dots of the image
    std::uint16_t unitsWide = 0;  // X: the raster is 8 * X dots wide
    std::uint16_t unitsHigh = 0;  // Y: the raster is 8 * Y dots high
    Bytes columns;                // 8 * X * Y bytes

    std::size_t dotsWide() const { return std::size_t{8} * unitsWide; }
    std::size_t dotsHigh() const { return std::size_t{8} * unitsHigh; }
    // Whether the dot at column x, row y (inside the raster) prints.
    bool dotAt(std::size_t x, std::size_t y) const {
        return (columns[x * unitsHigh + y / 8] & (0x80 >> (y % 8))) != 0;
    }
};

// Whether an image of this size can be stored: not empty, and X and Y fit
// their two bytes.
bool fitsLogoCommand(std::size_t width, std::size_t height);

// Dithers with the ordered thresholds and packs the dots. Nothing when the
// image does not fit the command.
std::optional<LogoRaster> ditherToRaster(const GreyImage& image);

}  // namespace kq
