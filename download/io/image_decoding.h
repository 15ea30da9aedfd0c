#pragma once
// Image files into grey levels and logo rasters. Every format the image
// library reads is taken (BMP of every depth, PNG, JPEG, ...); transparent
// pixels are seen against white paper. These are the entry points for
// untrusted files: a broken, hostile or oversized file is refused with a
// reason, never read without bound.

#include <cstddef>
#include <expected>
#include <filesystem>
#include <string>

#include "connection/model/bytes.h"
#include "download/model/grey_image.h"
#include "download/model/logo_raster.h"
#include "download/model/paper_fit.h"

class QImage;
class QIODevice;

namespace kq {

// Why an image was refused, in the image library's words.
using ImageRefusal = std::string;

// The most pixels an image may have, whatever its format: a photograph of
// 24 megapixels can still be fitted to the paper, while a few bytes of
// header cannot make the grey levels and the raster take gigabytes. The
// image library's own allocation limit is not relied on: it differs between
// its versions and can be switched off from the environment.
inline constexpr std::size_t kMaxDecodedPixels = std::size_t{32} * 1024 * 1024;

// A decoded image as grey levels: a one-bit image black or white by its
// palette, every other pixel from its red, green and blue.
std::expected<GreyImage, ImageRefusal> greyFromImage(const QImage& image);

std::expected<GreyImage, ImageRefusal> decodeGrey(QIODevice& device, PaperFit fit);

// File bytes to the raster the printer stores; pure over the bytes.
std::expected<LogoRaster, ImageRefusal> logoFromImageBytes(ByteView bytes, PaperFit fit = PaperFit::AsIs);

// The same for a file, read straight from disk.
std::expected<LogoRaster, ImageRefusal> logoFromImageFile(const std::filesystem::path& path,
                                                          PaperFit fit = PaperFit::AsIs);

}  // namespace kq
