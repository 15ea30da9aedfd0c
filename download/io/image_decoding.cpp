#include "download/io/image_decoding.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <span>
#include <string>

#include "download/model/logo_raster.h"

namespace kq {
namespace {

// The grey of a palette entry, transparency seen against white.
std::uint8_t greyOfColour(QRgb colour) {
    const auto alpha = static_cast<unsigned>(qAlpha(colour));
    return greyLevel(onWhite(static_cast<unsigned>(qRed(colour)), alpha),
                     onWhite(static_cast<unsigned>(qGreen(colour)), alpha),
                     onWhite(static_cast<unsigned>(qBlue(colour)), alpha));
}

// The widths of the red, green and blue fields of a BMP file's pixels when
// any is narrower than a byte (16-bit files), else nothing.
std::optional<std::array<int, 3>> narrowBmpChannels(QIODevice& device) {
    const QByteArray head = device.peek(66);
    if (head.size() < 54 || !head.startsWith("BM")) return std::nullopt;
    const auto at = [&head](int offset, int bytes) {
        std::uint32_t value = 0;
        for (int i = bytes - 1; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(head[offset + i]);
        return value;
    };
    const std::uint32_t bitCount = at(28, 2);
    const std::uint32_t compression = at(30, 4);
    std::array<std::uint32_t, 3> masks{0x7C00, 0x03E0, 0x001F};  // 16 bits without fields: 5-5-5
    constexpr std::uint32_t kBitFields = 3;
    if (compression == kBitFields && head.size() >= 66) {
        masks = {at(54, 4), at(58, 4), at(62, 4)};
    } else if (bitCount != 16 || compression != 0) {
        return std::nullopt;
    }
    std::array<int, 3> widths{};
    for (std::size_t i = 0; i < 3; ++i) widths[i] = std::popcount(masks[i]);
    if (std::ranges::all_of(widths, [](int w) { return w == 0 || w >= 8; })) return std::nullopt;
    return widths;
}

// The image library widens a narrow field by shifting it, so white reads as
// 248 and would print a faint pattern; stretch each field to the full range.
QImage stretchNarrowChannels(const QImage& image, std::array<int, 3> widths) {
    std::array<std::array<std::uint8_t, 256>, 3> stretch{};
    for (std::size_t c = 0; c < 3; ++c)
        for (unsigned v = 0; v < 256; ++v) {
            const int width = widths[c];
            if (width == 0 || width >= 8) {
                stretch[c][v] = static_cast<std::uint8_t>(v);
                continue;
            }
            const unsigned top = (1u << width) - 1;
            stretch[c][v] = static_cast<std::uint8_t>(((v >> (8 - width)) * 255 + top / 2) / top);
        }
    QImage out =
        image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(stretch[0][static_cast<unsigned>(qRed(p))],
                            stretch[1][static_cast<unsigned>(qGreen(p))],
                            stretch[2][static_cast<unsigned>(qBlue(p))], qAlpha(p));
        }
    }
    return out;
}

template <typename Word>
std::span<const Word> rowOf(const QImage& image, int y) {
    return {reinterpret_cast<const Word*>(image.constScanLine(y)), static_cast<std::size_t>(image.width())};
}

GreyImage greyFromBits(const QImage& mono) {
    // A one-bit image prints exactly: each of its two colours is black or white.
    const QList<QRgb> palette = mono.colorTable();
    std::array<std::uint8_t, 2> greyOfBit{0, 255};
    for (qsizetype i = 0; i < std::min<qsizetype>(palette.size(), 2); ++i)
        greyOfBit[static_cast<std::size_t>(i)] = greyOfColour(palette[i]) >= 128 ? 255 : 0;
    GreyImage grey(static_cast<std::size_t>(mono.width()), static_cast<std::size_t>(mono.height()));
    for (int y = 0; y < mono.height(); ++y)
        greyFromBitRow(mono.constScanLine(y), grey.width, greyOfBit.data(),
                       grey.row(static_cast<std::size_t>(y)));
    return grey;
}

GreyImage greyFromIndexed(const QImage& indexed) {
    // Indices beyond the palette, which a malformed file may hold, stay white.
    std::array<std::uint8_t, 256> greyOfIndex;
    greyOfIndex.fill(255);
    const QList<QRgb> palette = indexed.colorTable();
    for (qsizetype i = 0; i < std::min<qsizetype>(palette.size(), 256); ++i)
        greyOfIndex[static_cast<std::size_t>(i)] = greyOfColour(palette[i]);
    GreyImage grey(static_cast<std::size_t>(indexed.width()), static_cast<std::size_t>(indexed.height()));
    for (int y = 0; y < indexed.height(); ++y)
        greyFromIndexedRow(rowOf<std::uint8_t>(indexed, y), greyOfIndex.data(),
                           grey.row(static_cast<std::size_t>(y)));
    return grey;
}

template <void (*convertRow)(std::span<const std::uint32_t>, std::uint8_t*)>
GreyImage greyFromWords(const QImage& image) {
    GreyImage grey(static_cast<std::size_t>(image.width()), static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y)
        convertRow(rowOf<std::uint32_t>(image, y), grey.row(static_cast<std::size_t>(y)));
    return grey;
}

bool tooManyPixels(qint64 width, qint64 height) {
    return width * height > static_cast<qint64>(kMaxDecodedPixels);
}

ImageRefusal tooManyPixelsRefusal() {
    return "the image has more than " + std::to_string(kMaxDecodedPixels) + " pixels";
}

std::expected<LogoRaster, ImageRefusal> toRaster(std::expected<GreyImage, ImageRefusal> grey) {
    if (!grey) return std::unexpected(std::move(grey.error()));
    auto raster = ditherToRaster(*grey);
    if (!raster) return std::unexpected(ImageRefusal{"the image is too large for the printer"});
    return std::move(*raster);
}

}  // namespace

std::expected<GreyImage, ImageRefusal> greyFromImage(const QImage& image) {
    if (image.isNull()) return std::unexpected(ImageRefusal{"the image is empty"});
    switch (image.format()) {
        case QImage::Format_Mono:
            return greyFromBits(image);
        case QImage::Format_MonoLSB:
            return greyFromBits(image.convertToFormat(QImage::Format_Mono));
        case QImage::Format_Indexed8:
            return greyFromIndexed(image);
        case QImage::Format_Grayscale8: {
            // Equal red, green and blue keep their level, so the bytes are the greys.
            GreyImage grey(static_cast<std::size_t>(image.width()), static_cast<std::size_t>(image.height()));
            for (int y = 0; y < image.height(); ++y)
                std::ranges::copy(rowOf<std::uint8_t>(image, y), grey.row(static_cast<std::size_t>(y)));
            return grey;
        }
        case QImage::Format_RGB32:
            return greyFromWords<greyFromRgbRow>(image);
        case QImage::Format_ARGB32:
            return greyFromWords<greyFromArgbRow>(image);
        case QImage::Format_ARGB32_Premultiplied:
            return greyFromWords<greyFromPremultipliedRow>(image);
        default:
            break;
    }
    return greyFromImage(
        image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32));
}

std::expected<GreyImage, ImageRefusal> decodeGrey(QIODevice& device, PaperFit fit) {
    const auto narrow = narrowBmpChannels(device);  // before the reader moves on
    QImageReader reader(&device);
    // Photographs are printed the way viewers show them.
    reader.setAutoTransform(true);
    const QSize declared = reader.size();
    // Too large to convert, or to store as it is: refused before a pixel is read.
    if (declared.isValid() && tooManyPixels(declared.width(), declared.height()))
        return std::unexpected(tooManyPixelsRefusal());
    if (fit == PaperFit::AsIs && declared.isValid() &&
        !fitsLogoCommand(static_cast<std::size_t>(declared.width()),
                         static_cast<std::size_t>(declared.height())))
        return std::unexpected(ImageRefusal{"the image is too large for the printer"});
    // The reader refuses images whose pixels would need more than its
    // allocation limit, so a hostile size in a header costs nothing.
    QImage image;
    if (!reader.read(&image)) return std::unexpected(reader.errorString().toStdString());
    // Formats that do not declare their size are bounded by the reader's
    // limit alone, in their own bytes per pixel.
    if (tooManyPixels(image.width(), image.height())) return std::unexpected(tooManyPixelsRefusal());
    if (narrow) image = stretchNarrowChannels(image, *narrow);
    if (const auto width = static_cast<qint64>(fitWidth(fit)); width > 0 && image.width() != width) {
        // A thin strip stretched to the paper's width could ask for more
        // than the file itself.
        const qint64 height =
            std::max<qint64>(1, (qint64{image.height()} * width + image.width() / 2) / image.width());
        if (tooManyPixels(width, height)) return std::unexpected(tooManyPixelsRefusal());
        if (!fitsLogoCommand(static_cast<std::size_t>(width), static_cast<std::size_t>(height)))
            return std::unexpected(ImageRefusal{"the image is too large for the printer"});
        image = image.scaled(static_cast<int>(width), static_cast<int>(height), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    }
    return greyFromImage(image);
}

std::expected<LogoRaster, ImageRefusal> logoFromImageBytes(ByteView bytes, PaperFit fit) {
    if (bytes.empty()) return std::unexpected(ImageRefusal{"the file is empty"});
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return toRaster(decodeGrey(buffer, fit));
}

std::expected<LogoRaster, ImageRefusal> logoFromImageFile(const std::filesystem::path& path, PaperFit fit) {
    QFile file(QFile::decodeName(path.c_str()));
    if (!file.open(QIODevice::ReadOnly)) return std::unexpected(file.errorString().toStdString());
    if (file.size() == 0) return std::unexpected(ImageRefusal{"the file is empty"});
    return toRaster(decodeGrey(file, fit));
}

}  // namespace kq
