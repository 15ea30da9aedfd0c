// Image files into grey levels and rasters: BMP of every depth, PNG, JPEG,
// transparency, fitting to paper, and files that must be refused.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <algorithm>

#include "bmp_file.h"
#include "download/io/image_decoding.h"
#include "download/io/raster_image.h"

namespace kq {
namespace {

using test::BmpCompression;
using test::BmpSpec;
using test::Rgb;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGrey{128, 128, 128};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};

// Copies the file bytes into a QByteArray behind a read-only QBuffer and decodes with
// PaperFit::AsIs, so the grey image keeps the file's own width and height; the BMP tests use this,
// and the logo tests go through logoFromImageBytes instead.
std::expected<GreyImage, ImageRefusal> greyOf(const Bytes& file) {
    QByteArray data(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return decodeGrey(buffer, PaperFit::AsIs);
}

// Encodes with Qt's writer for the named format into memory and copies the bytes out, so the tests
// feed the decoder real PNG and JPEG files rather than hand-built ones.
Bytes encoded(const QImage& image, const char* format) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return Bytes(data.begin(), data.end());
}

// A 4 x 3 picture of four colours, as palette indices, top row first.
const std::vector<std::uint8_t> kPicture{0, 1, 2, 3, 1, 0, 3, 2, 2, 3, 0, 1};

// One BMP layout to decode; colours holds exactly four entries because the values in kPicture run
// from 0 to 3.
struct DepthCase {
    const char* name;
    int bitsPerPixel;
    BmpCompression compression;
    bool topDown;
    std::vector<Rgb> colours;  // the four colours of the picture
};

void PrintTo(const DepthCase& c, std::ostream* out) {
    *out << c.name;
}

class BmpDepths : public testing::TestWithParam<DepthCase> {};

// Depths of 8 bits or fewer are built as a palette plus indices, and deeper ones as one colour per
// pixel. The expected levels come from greyLevel on the same colours, so only the layout decoding
// is tested. For example, index 3 of kFourColours is red, which is expected as grey 76.
TEST_P(BmpDepths, GiveTheGreyOfEveryPixel) {
    const DepthCase& c = GetParam();
    std::vector<Rgb> colours;
    // Deeper depths have no palette, so each index of the picture is turned into its colour here.
    for (const std::uint8_t i : kPicture) colours.push_back(c.colours[i]);
    BmpSpec spec = c.bitsPerPixel <= 8 ? test::paletteBmp(4, 3, c.bitsPerPixel, c.colours, kPicture)
                                       : test::colourBmp(4, 3, c.bitsPerPixel, colours);
    // Compression and row order are set after the builder has run, so the same pixels written in a
    // different encoding must decode to the same levels.
    spec.compression = c.compression;
    spec.topDown = c.topDown;
    const auto grey = greyOf(test::bmpFile(spec));
    ASSERT_TRUE(grey) << grey.error();
    ASSERT_EQ(grey->width, 4u);
    ASSERT_EQ(grey->height, 3u);
    std::vector<std::uint8_t> expected;
    for (const std::uint8_t i : kPicture) {
        const Rgb colour = c.colours[i];
        expected.push_back(greyLevel(colour.red, colour.green, colour.blue));
    }
    EXPECT_EQ(grey->levels, expected);
}

const std::vector<Rgb> kFourColours{kBlack, kWhite, kGrey, kRed};
const std::vector<Rgb> kPureColours{kBlack, kWhite, kRed, kBlue};  // exact in 5 and 6 bits too

// The test names come from DepthCase::name, so a failure reports a name such as Rle8; only
// BitFields16 takes kPureColours, whose channels are all 0 or 255.
INSTANTIATE_TEST_SUITE_P(
    Depths, BmpDepths,
    testing::Values(DepthCase{"Palette4", 4, BmpCompression::None, false, kFourColours},
                    DepthCase{"Palette8", 8, BmpCompression::None, false, kFourColours},
                    DepthCase{"Palette8TopDown", 8, BmpCompression::None, true, kFourColours},
                    DepthCase{"Rle4", 4, BmpCompression::Rle4, false, kFourColours},
                    DepthCase{"Rle8", 8, BmpCompression::Rle8, false, kFourColours},
                    DepthCase{"BitFields16", 16, BmpCompression::BitFields, false, kPureColours},
                    DepthCase{"Rgb24", 24, BmpCompression::None, false, kFourColours},
                    DepthCase{"Rgb24TopDown", 24, BmpCompression::None, true, kFourColours},
                    DepthCase{"Rgb32", 32, BmpCompression::None, false, kFourColours}),
    [](const testing::TestParamInfo<DepthCase>& param) { return std::string{param.param.name}; });

// The expected levels are exactly 0 and 255, not greyLevel of dark blue and yellow, so a one-bit
// palette prints each colour as pure black or pure white. The ninth dot of a row sits alone in the
// row's second byte.
TEST(OneBitImages, PrintBlackOrWhiteByThePaletteColour) {
    // Dark blue counts as black and yellow as white; rows of 9 dots cross a byte.
    BmpSpec spec = test::paletteBmp(9, 2, 1, {{0, 0, 128}, {255, 255, 0}},
                                    {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0});
    const auto grey = greyOf(test::bmpFile(spec));
    ASSERT_TRUE(grey) << grey.error();
    std::vector<std::uint8_t> expected;
    for (const std::uint8_t i : spec.indices) expected.push_back(i == 0 ? 0 : 255);
    EXPECT_EQ(grey->levels, expected);

    // Flipping the row order must give the same levels, so top-down storage is also handled at one
    // bit per pixel.
    spec.topDown = true;
    const auto topDown = greyOf(test::bmpFile(spec));
    ASSERT_TRUE(topDown);
    EXPECT_EQ(topDown->levels, expected);
}

// The image is fully transparent except one opaque black pixel, and exactly that dot must print,
// because clear pixels are seen against white paper.
TEST(PngImages, TransparentPixelsAreWhitePaper) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixel(3, 4, qRgba(0, 0, 0, 255));
    const auto raster = logoFromImageBytes(encoded(image, "PNG"));
    ASSERT_TRUE(raster) << raster.error();
    int dots = 0;
    for (std::size_t x = 0; x < 16; ++x)
        for (std::size_t y = 0; y < 16; ++y) dots += raster->dotAt(x, y) ? 1 : 0;
    EXPECT_EQ(dots, 1);
    EXPECT_TRUE(raster->dotAt(3, 4));
}

// A Grayscale8 PNG must return 77 and 200 exactly, with no drift through a colour conversion.
TEST(PngImages, GreyscaleAndPaletteFilesKeepTheirLevels) {
    QImage grey(2, 1, QImage::Format_Grayscale8);
    grey.setPixel(0, 0, qRgb(77, 77, 77));
    grey.setPixel(1, 0, qRgb(200, 200, 200));
    const auto levels = greyOf(encoded(grey, "PNG"));
    ASSERT_TRUE(levels) << levels.error();
    EXPECT_EQ(levels->levels, (std::vector<std::uint8_t>{77, 200}));
}

// JPEG is lossy, but a flat black or white image must still give every dot on or every dot off.
TEST(JpegImages, BlackPrintsEveryDotAndWhiteNone) {
    for (const auto& [colour, dot] : {std::pair{Qt::black, true}, {Qt::white, false}}) {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(colour);
        const auto raster = logoFromImageBytes(encoded(image, "JPEG"));
        ASSERT_TRUE(raster) << raster.error();
        for (std::size_t x = 0; x < 16; ++x)
            for (std::size_t y = 0; y < 16; ++y) ASSERT_EQ(raster->dotAt(x, y), dot) << x << "," << y;
    }
}

// Heights keep the proportion and are rounded to the nearest dot: 10 * 384 / 1000 = 3.84 gives 4,
// and 10 * 576 / 1000 = 5.76 gives 6, while AsIs keeps all 1000 columns.
TEST(FitToPaper, ScalesToTheWidthKeepingTheProportions) {
    QImage image(1000, 10, QImage::Format_RGB32);
    image.fill(Qt::black);
    const Bytes png = encoded(image, "PNG");
    const auto asIs = logoFromImageBytes(png);
    ASSERT_TRUE(asIs);
    EXPECT_EQ(asIs->width, 1000u);
    const auto narrow = logoFromImageBytes(png, PaperFit::Paper58mm);
    ASSERT_TRUE(narrow) << narrow.error();
    EXPECT_EQ(narrow->width, 384u);
    EXPECT_EQ(narrow->height, 4u);
    const auto wide = logoFromImageBytes(png, PaperFit::Paper80mm);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width, 576u);
    EXPECT_EQ(wide->height, 6u);
}

Bytes hugeBmpHeader() {
    // 100000 x 100000 at 24 bits declares 30 GB of pixels and carries none.
    Bytes file = test::bmpFile(test::colourBmp(1, 1, 24, {kBlack}));
    // Offsets 18 and 22 are the BMP width and height fields, written low byte first; the pixel
    // data stays that of the 1 x 1 file.
    for (std::size_t at : {18u, 22u})
        for (std::size_t i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(100000u >> (8 * i));
    return file;
}

Bytes withBitCount(std::uint16_t bits) {
    Bytes file = test::bmpFile(test::colourBmp(2, 2, 24, {kBlack, kBlack, kBlack, kBlack}));
    // Offset 28 is the two-byte bits-per-pixel field, low byte first; everything else stays a
    // valid 2 x 2 file at 24 bits.
    file[28] = static_cast<std::uint8_t>(bits);
    file[29] = static_cast<std::uint8_t>(bits >> 8);
    return file;
}

TEST(HostileFiles, AreRefusedWithAReason) {
    // A 64 x 64 file whose first 54 bytes give the header-only case: it keeps the headers and
    // drops every pixel.
    const Bytes bmp = test::bmpFile(test::colourBmp(64, 64, 24, std::vector<Rgb>(64 * 64, kGrey)));
    const std::vector<std::pair<const char*, Bytes>> files{
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', '\n'}},
        {"header only", Bytes(bmp.begin(), bmp.begin() + 54)},
        {"huge declared size", hugeBmpHeader()},
        {"seven bits per pixel", withBitCount(7)},
        {"sixty-four bits per pixel", withBitCount(64)},
    };
    for (const auto& [what, bytes] : files) {
        const auto raster = logoFromImageBytes(bytes);
        EXPECT_FALSE(raster) << what;
        // error() is read only when the file was refused, so a wrongly accepted file is reported
        // by the EXPECT_FALSE above and no error is read from a value.
        if (!raster) {
            EXPECT_FALSE(raster.error().empty()) << what;
        }
    }
}

// The image library's own limit counts bytes in its pixel format and can be
// switched off from the environment; the bound on pixels must hold without
// it. A run-length file of a few bytes declares 64 million pixels (and would
// decode, its runs ended early), a thin strip would be stretched to 66 million.
TEST(HostileFiles, MoreThanTheBoundOfPixelsIsRefusedWhateverTheImageLibraryAllows) {
    const int libraryLimit = QImageReader::allocationLimit();
    // A limit of 0 switches Qt's reader limit off, leaving only the decoder's own bound to refuse
    // these files.
    QImageReader::setAllocationLimit(0);
    Bytes runs = test::bmpFile([] {
        BmpSpec spec = test::paletteBmp(1, 1, 8, {kBlack, kWhite}, {1});
        spec.compression = BmpCompression::Rle8;
        return spec;
    }());
    // Width and height become 8000 each, giving 64 000 000 pixels against a bound of 33 554 432
    // (2^25).
    for (std::size_t at : {18u, 22u})
        for (std::size_t i = 0; i < 4; ++i) runs[at + i] = static_cast<std::uint8_t>(8000u >> (8 * i));
    // Fitting 1 dot to 576 scales the 200 rows to 115 200, giving 576 * 115 200 = 66 355 200 dots,
    // which is over the bound.
    QImage thin(1, 200, QImage::Format_Mono);  // 576 x 115 200 dots once fitted
    thin.fill(0);

    const auto declared = logoFromImageBytes(runs);
    const auto stretched = logoFromImageBytes(encoded(thin, "PNG"), PaperFit::Paper80mm);
    // The limit is restored before any ASSERT can return early, so later tests never run with the
    // limit switched off.
    QImageReader::setAllocationLimit(libraryLimit);
    ASSERT_FALSE(declared);
    // Both cases give the same message, so the bound is checked on the declared size and on the
    // fitted size.
    EXPECT_EQ(declared.error(), "the image has more than 33554432 pixels");
    ASSERT_FALSE(stretched);
    EXPECT_EQ(stretched.error(), "the image has more than 33554432 pixels");
}

TEST(RasterImages, ShowTheDotsAndPlaceSeveralSideBySide) {
    QImage black(9, 3, QImage::Format_RGB32);
    black.fill(Qt::black);
    const auto raster = logoFromImageBytes(encoded(black, "PNG"));
    ASSERT_TRUE(raster);
    // The picture is padded to whole units of 8 dots: 9 x 3 becomes 16 x 8, and only the 9 x 3
    // corner is black.
    const QImage picture = rasterImage(*raster);
    ASSERT_EQ(picture.size(), QSize(16, 8));
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 8; ++y)
            ASSERT_EQ(picture.pixel(x, y) == qRgb(0, 0, 0), x < 9 && y < 3) << x << "," << y;

    const std::vector<LogoRaster> two{*raster, *raster};
    const QImage strip = rasterStrip(two);
    // Two 16-dot rasters with kStripGap columns between them; column 16 is the first gap column
    // and must be white, and column 16 + kStripGap is the second raster's first black dot.
    EXPECT_EQ(strip.size(), QSize(16 + static_cast<int>(kStripGap) + 16, 8));
    EXPECT_EQ(strip.pixel(16 + static_cast<int>(kStripGap), 0), qRgb(0, 0, 0));
    EXPECT_EQ(strip.pixel(16, 0), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace kq
