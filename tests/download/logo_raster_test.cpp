// Grey levels, the ordered dither and the column packing of stored logos.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "download/model/dither_matrix.h"
#include "download/model/grey_image.h"
#include "download/model/logo_raster.h"

namespace kq {
namespace {

// An image of one flat level, used to test all black (0), all white (255) and middle grey.
GreyImage filled(std::size_t width, std::size_t height, std::uint8_t level) {
    GreyImage image(width, height);
    std::ranges::fill(image.levels, level);
    return image;
}

// The rule written out dot by dot, to hold the fast packing against.
bool printsAt(const GreyImage& image, std::size_t x, std::size_t y) {
    // Dots outside the image never print. Inside, a level prints when its threshold is at least as
    // high, so level 0 always prints and level 255 never does, since no threshold reaches 255.
    return x < image.width && y < image.height && kDitherMatrix[x % 16][y % 16] >= image.row(y)[x];
}

// The matrix is indexed [x][y]; the first two rows are fixed, 254 appears twice and 255 not at
// all, giving 255 distinct values in 256 cells.
TEST(DitherMatrix, IsTheRecursiveBayerMatrixWithTheTopThresholdLowered) {
    const std::array<std::uint8_t, 16> first{0, 128, 32, 160, 8,  136, 40, 168,
                                             2, 130, 34, 162, 10, 138, 42, 170};
    const std::array<std::uint8_t, 16> second{192, 64, 224, 96, 200, 72, 232, 104,
                                              194, 66, 226, 98, 202, 74, 234, 106};
    EXPECT_EQ(kDitherMatrix[0], first);
    EXPECT_EQ(kDitherMatrix[1], second);
    EXPECT_EQ(kDitherMatrix[15][0], 254);

    std::map<int, int> seen;
    for (const auto& row : kDitherMatrix)
        for (const std::uint8_t t : row) ++seen[t];
    EXPECT_EQ(seen.size(), 255u);  // 0 to 254, 255 nowhere
    EXPECT_EQ(seen[254], 2);
    EXPECT_EQ(seen.count(255), 0u);
}

// Exact integer arithmetic is what keeps pure white mapped to 255.
TEST(GreyLevel, IsComputedInIntegersSoWhiteStaysWhite) {
    EXPECT_EQ(greyLevel(255, 255, 255), 255);  // in floating point this became 254
    EXPECT_EQ(greyLevel(0, 0, 0), 0);
    EXPECT_EQ(greyLevel(128, 128, 128), 128);
    EXPECT_EQ(greyLevel(255, 0, 0), 76);
    EXPECT_EQ(greyLevel(0, 255, 0), 150);
    EXPECT_EQ(greyLevel(0, 0, 255), 28);
}

TEST(GreyLevel, TransparencyIsSeenAgainstWhitePaper) {
    const std::array<std::uint32_t, 4> pixels{0x00000000, 0xFF000000, 0x80000000, 0xFFFFFFFF};
    std::array<std::uint8_t, 4> straight{};
    // A straight-alpha pixel is mixed with white by its alpha: 0x80000000 is half-clear black and
    // gives 127.
    greyFromArgbRow(pixels, straight.data());
    EXPECT_EQ(straight, (std::array<std::uint8_t, 4>{255, 0, 127, 255}));

    // The same colours premultiplied: a clear pixel, black, half-clear black, white.
    std::array<std::uint8_t, 4> premultiplied{};
    greyFromPremultipliedRow(pixels, premultiplied.data());
    EXPECT_EQ(premultiplied, (std::array<std::uint8_t, 4>{255, 0, 127, 255}));

    std::array<std::uint8_t, 4> opaque{};
    // The RGB reader ignores alpha, so the fully clear 0x00000000 reads as black.
    greyFromRgbRow(pixels, opaque.data());
    EXPECT_EQ(opaque, (std::array<std::uint8_t, 4>{0, 0, 0, 255}));
}

TEST(GreyLevel, BitRowsTakeTheMostSignificantBitFirst) {
    const std::array<std::uint8_t, 2> bits{0b1010'0000, 0b1000'0000};
    const std::array<std::uint8_t, 2> greyOfBit{0, 255};
    std::array<std::uint8_t, 9> out{};
    // Nine pixels are read from two bytes, top bit first; each bit indexes greyOfBit, so a 1 gives
    // 255 and the ninth pixel comes from the top bit of the second byte.
    greyFromBitRow(bits.data(), out.size(), greyOfBit.data(), out.data());
    EXPECT_EQ(out, (std::array<std::uint8_t, 9>{255, 0, 255, 0, 0, 0, 0, 0, 255}));
}

TEST(LogoRaster, OneBlackDotIsTheTopDotOfTheFirstColumn) {
    const auto raster = ditherToRaster(filled(1, 1, 0));
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->unitsWide, 1);
    EXPECT_EQ(raster->unitsHigh, 1);
    // One dot still fills a whole 8 x 8 unit, so there are 8 column bytes, with the dot in the top
    // bit of the first.
    EXPECT_EQ(raster->columns, (Bytes{0x80, 0, 0, 0, 0, 0, 0, 0}));
}

struct SizeCase {
    std::size_t width, height;
    std::uint16_t unitsWide, unitsHigh;
};

void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height;
}

class RasterSizes : public testing::TestWithParam<SizeCase> {};

// Units are the dot counts rounded up to whole eights (9 gives 2, 20 gives 3, 17 gives 3); dots
// beyond the image must stay blank, and white must print nothing at all.
TEST_P(RasterSizes, BlackFillsTheImageAndTheMarginsStayBlank) {
    const SizeCase c = GetParam();
    const auto raster = ditherToRaster(filled(c.width, c.height, 0));
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->unitsWide, c.unitsWide);
    EXPECT_EQ(raster->unitsHigh, c.unitsHigh);
    ASSERT_EQ(raster->columns.size(), std::size_t{8} * c.unitsWide * c.unitsHigh);
    for (std::size_t x = 0; x < raster->dotsWide(); ++x)
        for (std::size_t y = 0; y < raster->dotsHigh(); ++y)
            ASSERT_EQ(raster->dotAt(x, y), x < c.width && y < c.height) << x << "," << y;

    const auto white = ditherToRaster(filled(c.width, c.height, 255));
    ASSERT_TRUE(white);
    EXPECT_TRUE(std::ranges::all_of(white->columns, [](std::uint8_t b) { return b == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Margins, RasterSizes,
                         testing::Values(SizeCase{9, 8, 2, 1},     // columns 9 to 15 blank
                                         SizeCase{8, 20, 1, 3},    // rows 20 to 23 blank
                                         SizeCase{16, 16, 2, 2},   // no margin at all
                                         SizeCase{17, 1, 3, 1}));  // one row of a byte

// Each column takes unitsHigh consecutive bytes from top to bottom, top dot in the high bit; 20
// rows give 8 + 8 + 4 dots, so the third byte is 0xF0.
TEST(LogoRaster, TwentyRowsLeaveOnlyTheTopHalfOfTheThirdByte) {
    const auto raster = ditherToRaster(filled(3, 20, 0));
    ASSERT_TRUE(raster);
    for (std::size_t x = 0; x < 3; ++x) {
        EXPECT_EQ(raster->columns[x * 3 + 0], 0xFF);
        EXPECT_EQ(raster->columns[x * 3 + 1], 0xFF);
        EXPECT_EQ(raster->columns[x * 3 + 2], 0xF0);
    }
}

TEST(LogoRaster, MiddleGreyPrintsWhereTheThresholdReachesIt) {
    const auto raster = ditherToRaster(filled(16, 16, 128));
    ASSERT_TRUE(raster);
    int dots = 0;
    for (std::size_t x = 0; x < 16; ++x)
        for (std::size_t y = 0; y < 16; ++y) {
            EXPECT_EQ(raster->dotAt(x, y), kDitherMatrix[x][y] >= 128);
            dots += raster->dotAt(x, y) ? 1 : 0;
        }
    // Thresholds from 128 to 254 are 127 values, and 254 appears twice, so exactly 128 of the 256
    // cells print.
    EXPECT_EQ(dots, 128);
}

TEST(LogoRaster, AnyImageMatchesTheRuleDotForDot) {
    // Odd sizes cross the sixteen-dot runs and the eight-row bands.
    std::mt19937 random(11);
    for (const auto& [width, height] : {std::pair{37, 29}, {16, 8}, {5, 3}, {100, 17}}) {
        GreyImage image(static_cast<std::size_t>(width), static_cast<std::size_t>(height));
        for (auto& level : image.levels) level = static_cast<std::uint8_t>(random());
        const auto raster = ditherToRaster(image);
        ASSERT_TRUE(raster);
        for (std::size_t x = 0; x < raster->dotsWide(); ++x)
            for (std::size_t y = 0; y < raster->dotsHigh(); ++y)
                ASSERT_EQ(raster->dotAt(x, y), printsAt(image, x, y))
                    << width << "x" << height << " at " << x << "," << y;
    }
}

TEST(LogoRaster, SizesTheCommandCannotCarryAreRefused) {
    // An empty image is refused; each side may be at most 8 * 0xFFFF dots, so that the unit count
    // fits in 16 bits, and a zero side is refused.
    EXPECT_FALSE(ditherToRaster(GreyImage{}));
    EXPECT_TRUE(fitsLogoCommand(8 * 0xFFFF, 1));
    EXPECT_FALSE(fitsLogoCommand(8 * 0xFFFF + 1, 1));
    EXPECT_FALSE(fitsLogoCommand(1, 8 * 0xFFFF + 1));
    EXPECT_FALSE(fitsLogoCommand(0, 1));
}

}  // namespace
}  // namespace kq
