#pragma once
// Logo rasters as pictures: what the printer will print, dot for dot, for the
// preview, kqtool's --preview file and the simulator's stored logos.

#include <QImage>
#include <filesystem>
#include <span>

#include "download/model/logo_raster.h"

namespace kq {

// The whole raster (8 * X by 8 * Y dots, margins included), black dots on
// white, one bit per dot.
QImage rasterImage(const LogoRaster& raster);

// Several rasters side by side, top-aligned, a gap of blank paper between.
QImage rasterStrip(std::span<const LogoRaster> rasters);

inline constexpr std::size_t kStripGap = 16;

// Writes a picture as PNG; false when the file cannot be written.
bool savePng(const QImage& image, const std::filesystem::path& path);

}  // namespace kq
