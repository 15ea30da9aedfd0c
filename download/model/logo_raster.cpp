#include "download/model/logo_raster.h"

#include <algorithm>
#include <vector>

#include "download/model/dither_matrix.h"

namespace kq {
namespace {

std::uint16_t unitsFor(std::size_t dots) {
    return static_cast<std::uint16_t>((dots + 7) / 8);
}

// Sets `bit` in dots[x] wherever the row's pixel prints. The pixels go in
// runs of sixteen, one threshold row long, so the comparison needs no modulo
// and the compiler can do a run at a time.
void markRow(const std::uint8_t* grey, std::size_t width, const std::uint8_t* thresholds, std::uint8_t bit,
             std::uint8_t* dots) {
    std::size_t x = 0;
    for (; x + kDitherSize <= width; x += kDitherSize)
        for (std::size_t i = 0; i < kDitherSize; ++i)
            dots[x + i] |= thresholds[i] >= grey[x + i] ? bit : std::uint8_t{0};
    for (std::size_t i = 0; x + i < width; ++i)
        dots[x + i] |= thresholds[i] >= grey[x + i] ? bit : std::uint8_t{0};
}

}  // namespace

bool fitsLogoCommand(std::size_t width, std::size_t height) {
    return width > 0 && height > 0 && (width + 7) / 8 <= kMaxLogoUnits && (height + 7) / 8 <= kMaxLogoUnits;
}

std::optional<LogoRaster> ditherToRaster(const GreyImage& image) {
    if (!fitsLogoCommand(image.width, image.height) || image.levels.size() != image.width * image.height)
        return std::nullopt;
    LogoRaster raster;
    raster.width = image.width;
    raster.height = image.height;
    raster.unitsWide = unitsFor(image.width);
    raster.unitsHigh = unitsFor(image.height);
    const std::size_t unitsHigh = raster.unitsHigh;
    raster.columns.assign(raster.dotsWide() * unitsHigh, 0);

    // Eight rows make one byte of every column: gather a band's dots per
    // column, then store each column's byte once.
    std::vector<std::uint8_t> band(image.width);
    for (std::size_t unit = 0; unit < unitsHigh; ++unit) {
        std::fill(band.begin(), band.end(), std::uint8_t{0});
        const std::size_t top = unit * 8;
        for (std::size_t r = 0; r < 8 && top + r < image.height; ++r) {
            const std::size_t y = top + r;
            markRow(image.row(y), image.width, kThresholdsForRow[y % kDitherSize].data(),
                    static_cast<std::uint8_t>(0x80 >> r), band.data());
        }
        std::uint8_t* column = raster.columns.data() + unit;
        for (std::size_t x = 0; x < image.width; ++x) column[x * unitsHigh] = band[x];
    }
    return raster;
}

}  // namespace kq
