/*
 * Draws logo rasters into one-bit Qt images. rasterStrip sizes blank white paper to hold every
 * raster with gaps between them, then sets each raster's dots at its left offset. rasterImage is a
 * strip of one raster, and savePng writes the result.
 */
#include "download/io/raster_image.h"

#include <QFile>
#include <algorithm>

namespace kq {
namespace {

QImage blankPaper(std::size_t width, std::size_t height) {
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_Mono);
    // Index 0 is white, so filling with 0 gives blank paper and drawDots only ever has to set
    // bits.
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});  // bit 1: a dot
    image.fill(0);
    return image;
}

// Format_Mono keeps the leftmost pixel in the most significant bit, so dot x lands in byte (left +
// x) / 8; for left 56 and x 3 that is byte 7 with mask 0x80 >> 3.
void drawDots(QImage& paper, const LogoRaster& raster, std::size_t left) {
    for (std::size_t y = 0; y < raster.dotsHigh(); ++y) {
        std::uint8_t* line = paper.scanLine(static_cast<int>(y));
        for (std::size_t x = 0; x < raster.dotsWide(); ++x)
            if (raster.dotAt(x, y))
                line[(left + x) / 8] |= static_cast<std::uint8_t>(0x80 >> ((left + x) % 8));
    }
}

}  // namespace

QImage rasterImage(const LogoRaster& raster) {
    return rasterStrip(std::span{&raster, 1});
}

QImage rasterStrip(std::span<const LogoRaster> rasters) {
    std::size_t width = 0;
    std::size_t height = 0;
    for (const LogoRaster& raster : rasters) {
        // Rasters 40 and 16 dots wide, 24 and 32 high, give a 72 by 32 strip, and the second is
        // drawn from left 56.
        width += raster.dotsWide() + (width > 0 ? kStripGap : 0);
        height = std::max(height, raster.dotsHigh());
    }
    QImage strip = blankPaper(width, height);
    if (strip.isNull()) return strip;
    std::size_t left = 0;
    for (const LogoRaster& raster : rasters) {
        drawDots(strip, raster, left);
        left += raster.dotsWide() + kStripGap;
    }
    return strip;
}

bool savePng(const QImage& image, const std::filesystem::path& path) {
    return !image.isNull() && image.save(QFile::decodeName(path.c_str()), "PNG");
}

}  // namespace kq
