// Hostile image files on their way to a logo: the first byte picks the
// paper fit, the rest is the file, in any format the image library reads.
// A file is refused with a reason, or becomes a raster whose geometry is
// the image's, whose margins stay blank and whose size stays inside the
// bound on decoded pixels, so that no file can make the program allocate
// without limit.
#include <QCoreApplication>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "download/io/image_decoding.h"

// Freed images are large: AddressSanitizer's quarantine (256 MB by default)
// would hold a few of them and read as the process's growth.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}

namespace {

constexpr std::array kFits{kq::PaperFit::AsIs, kq::PaperFit::Paper58mm, kq::PaperFit::Paper80mm};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Formats beyond BMP, PNG and the netpbm family (JPEG, GIF, ICO) are
    // plug-ins, found through the application's library paths.
    static QCoreApplication app(*argc, *argv);
    // The decoders' complaints about broken files, thousands a second.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const kq::PaperFit fit = kFits[data[0] % kFits.size()];
    const auto raster = kq::logoFromImageBytes(kq::ByteView{data + 1, size - 1}, fit);
    if (!raster) {
        if (raster.error().empty()) std::abort();
        return 0;
    }
    if (raster->width == 0 || raster->height == 0) std::abort();
    if (raster->width * raster->height > kq::kMaxDecodedPixels) std::abort();
    if (kq::fitWidth(fit) != 0 && raster->width != kq::fitWidth(fit)) std::abort();
    if (raster->unitsWide != (raster->width + 7) / 8 || raster->unitsHigh != (raster->height + 7) / 8)
        std::abort();
    if (raster->columns.size() != raster->dotsWide() * raster->unitsHigh) std::abort();
    // The rounding margins never print.
    for (std::size_t x = 0; x < raster->dotsWide(); ++x)
        for (std::size_t y = x < raster->width ? raster->height : 0; y < raster->dotsHigh(); ++y)
            if (raster->dotAt(x, y)) std::abort();
    return 0;
}
