// The stored-logo definition, printing a stored logo, and the list of files.

#include <gtest/gtest.h>

#include "download/model/logo_commands.h"
#include "download/model/logo_list.h"

namespace kq {
namespace {

// Sizes are given in units of 8 dots, and columns holds 8 bytes per unit across times the units
// down; a repeated non-zero byte lets the test count raster bytes.
LogoRaster blankRaster(std::uint16_t unitsWide, std::uint16_t unitsHigh) {
    LogoRaster raster;
    raster.width = std::size_t{8} * unitsWide;
    raster.height = std::size_t{8} * unitsHigh;
    raster.unitsWide = unitsWide;
    raster.unitsHigh = unitsHigh;
    raster.columns.assign(std::size_t{8} * unitsWide * unitsHigh, 0x5A);
    return raster;
}

TEST(LogoDefinition, HeaderThenSizeAndRasterOfEachLogoInOrder) {
    // One header send, then a size send and a raster send for each logo: 1 + 2 * 2 = 5 sends, with
    // the header's third byte being the count of 2.
    const auto sends = buildLogoDefinition({blankRaster(1, 1), blankRaster(300, 2)});
    ASSERT_TRUE(sends);
    ASSERT_EQ(sends->size(), 5u);
    EXPECT_EQ((*sends)[0], (Bytes{0x1C, 0x71, 0x02}));
    // Width and height in units, each two bytes low first: 1 by 1 here.
    EXPECT_EQ((*sends)[1], (Bytes{0x01, 0x00, 0x01, 0x00}));
    EXPECT_EQ((*sends)[2].size(), 8u);
    EXPECT_EQ((*sends)[3], (Bytes{0x2C, 0x01, 0x02, 0x00}));  // X = 300 = 0x012C, low byte first
    // The raster of a 300 x 2 unit logo is 8 * 300 * 2 = 4800 bytes.
    EXPECT_EQ((*sends)[4].size(), 8u * 300 * 2);
}

TEST(LogoDefinition, OneBlackDotIsFifteenBytes) {
    LogoRaster dot = blankRaster(1, 1);
    dot.columns = {0x80, 0, 0, 0, 0, 0, 0, 0};
    const auto sends = buildLogoDefinition({dot});
    ASSERT_TRUE(sends);
    Bytes all;
    for (const Bytes& send : *sends) all.insert(all.end(), send.begin(), send.end());
    // Joined together this is the 3-byte header, the 4-byte size and 8 column bytes; 0x80 is the
    // top dot of the first column.
    EXPECT_EQ(all, (Bytes{0x1C, 0x71, 0x01, 0x01, 0x00, 0x01, 0x00, 0x80, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(LogoDefinition, NoLogoAndTooManyAreRefused) {
    EXPECT_EQ(buildLogoDefinition({}).error(), MessageId{"PO_GSTR_SELECT_LOGO_ERR"});
    EXPECT_EQ(buildLogoDefinition(std::vector<LogoRaster>(65, blankRaster(1, 1))).error(),
              MessageId{"PO_GSTR_LOGO_LIST_MAX"});
    // 64 is the largest count accepted and goes into the header's count byte; 0 and 65 are refused
    // with message ids, not bytes.
    const auto full = buildLogoDefinition(std::vector<LogoRaster>(64, blankRaster(1, 1)));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->front(), (Bytes{0x1C, 0x71, 64}));
}

TEST(PrintLogo, NamesTheStoredLogoAtNormalSize) {
    // The logo number goes in the third byte and the fourth stays 0.
    EXPECT_EQ(buildPrintLogo(1), (Bytes{0x1C, 0x70, 0x01, 0x00}));
    EXPECT_EQ(buildPrintLogo(255), (Bytes{0x1C, 0x70, 0xFF, 0x00}));
}

TEST(LogoList, KeepsOrderSkipsExactDuplicatesAndStopsAtSixtyFour) {
    LogoList list;
    EXPECT_EQ(list.add("/a/logo.bmp"), LogoList::Added::Yes);
    EXPECT_EQ(list.add("/a/logo.bmp"), LogoList::Added::AlreadyListed);
    EXPECT_EQ(list.add("/a/LOGO.bmp"), LogoList::Added::Yes);  // another file on this system
    for (int i = 2; i < 64; ++i) ASSERT_EQ(list.add("/b/" + std::to_string(i)), LogoList::Added::Yes);
    EXPECT_EQ(list.add("/c/one-more"), LogoList::Added::ListFull);
    // A full list answers ListFull even for a path it already holds, so the size check comes
    // before the duplicate check.
    EXPECT_EQ(list.add("/a/logo.bmp"), LogoList::Added::ListFull);  // the limit is told first
    EXPECT_EQ(list.size(), 64u);
    EXPECT_EQ(list.paths()[1], "/a/LOGO.bmp");
}

TEST(LogoList, RemovingMovesTheLaterEntriesUp) {
    LogoList list;
    for (const char* path : {"/1", "/2", "/3"}) list.add(path);
    EXPECT_TRUE(list.remove(1));
    EXPECT_EQ(list.paths(), (std::vector<std::string>{"/1", "/3"}));
    // After one removal the list holds two paths, so index 2 is out of range and is refused rather
    // than clamped.
    EXPECT_FALSE(list.remove(2));
    EXPECT_TRUE(list.remove(0));
    EXPECT_TRUE(list.remove(0));
    EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace kq
