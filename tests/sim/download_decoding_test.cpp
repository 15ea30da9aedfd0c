// kqsim's side of downloads: logo definitions (whole, or in the separate
// sends the tools make), printing a stored logo, and firmware frames, which
// are counted as they arrive rather than kept.

#include <gtest/gtest.h>

#include <QImage>

#include "connection/model/hex_text.h"
#include "sim/decode_logo.h"
#include "sim/decoder.h"
#include "sim/delivery.h"
#include "support/temp_dir.h"

namespace kq::sim {
namespace {

using Lines = std::vector<std::string>;

// Concatenates the parts in the order given, so a test can build one stream from a header, size
// fields, rasters and a following command.
Bytes join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Two logos: one byte wide and high with its top-left dot set, and 2 x 1
// bytes all black.
const Bytes kHeader{0x1C, 0x71, 0x02};
// The two size fields of the first logo read as 1 and 1; the expected lines turn them into 8 x 8
// dots and an 8-byte raster (1 x 1 x 8).
const Bytes kFirstSize{0x01, 0x00, 0x01, 0x00};
// Only the top bit of the first byte is set; the picture test below shows it as the black dot at
// (0, 0), with (1, 0) left white.
const Bytes kFirstRaster{0x80, 0, 0, 0, 0, 0, 0, 0};
const Bytes kSecondSize{0x02, 0x00, 0x01, 0x00};
// The second logo's size reads as 2 and 1, so 2 x 1 x 8 = 16 bytes, all 0xFF, which makes every
// dot black up to the last one at (15, 7).
const Bytes kSecondRaster(16, 0xFF);

// The header 1C 71 02 announces two logos, and 1C 70 02 00 then prints logo 2 at normal size.
TEST(LogoDefinition, ReplacesTheStoredLogosWithThoseItCarries) {
    PrinterState state;
    const Lines lines = decode(
        join({kHeader, kFirstSize, kFirstRaster, kSecondSize, kSecondRaster, {0x1C, 0x70, 0x02, 0x00}}),
        allRecognisers(), state);
    // The whole definition decodes to a single line whose parts are joined by newlines; the print
    // command after it gets a line of its own.
    EXPECT_EQ(lines, (Lines{"logo definition: 2 logos, replacing those stored\n"
                            "logo 1 of 2: 8 x 8 dots, 8 bytes, stored\n"
                            "logo 2 of 2: 16 x 8 dots, 16 bytes, stored",
                            "print stored logo 2, normal size"}));
    // Logos are numbered from 1, as the print command numbers them.
    ASSERT_EQ(state.logos().count(), 2u);
    EXPECT_EQ(state.logos().logo(1)->columns, kFirstRaster);
    EXPECT_TRUE(state.logos().logo(2)->dotAt(15, 7));

    // A definition of one logo drops the second stored logo rather than adding to the set.
    decode(join({{0x1C, 0x71, 0x01}, kFirstSize, kFirstRaster}), allRecognisers(), state);
    EXPECT_EQ(state.logos().count(), 1u);
    // A last byte of 03 asks for quadruple size; the command still decodes, with a note that logo
    // 2 is no longer stored.
    EXPECT_EQ(decode(Bytes{0x1C, 0x70, 0x02, 0x03}, allRecognisers(), state),
              (Lines{"print stored logo 2, quadruple size (no such logo stored)"}));
}

// Holding the bytes back would leave the definition waiting in the state, so that later deliveries
// finish it.
TEST(LogoDefinition, ItsPartsMayArriveInSeparateDeliveries) {
    PrinterState state;
    EXPECT_EQ(
        decode(kHeader, allRecognisers(), state),
        (Lines{"logo definition: 2 logos, replacing those stored\nlogo definition: waiting for the rest"}));
    // Each later delivery goes to the definition first, split anywhere.
    const Bytes rest = join({kFirstSize, kFirstRaster, kSecondSize, kSecondRaster, {0x1C, 0x70, 0x01, 0x00}});
    // The cuts fall at offset 2, inside the first size field, and at offset 15, three bytes into
    // the second size field (4 + 8 = 12 bytes complete logo 1), so each logo is finished in a
    // different delivery from the one it started in.
    std::vector<Bytes> deliveries{Bytes(rest.begin(), rest.begin() + 2),
                                  Bytes(rest.begin() + 2, rest.begin() + 15),
                                  Bytes(rest.begin() + 15, rest.end())};
    Lines lines;
    for (const Bytes& delivery : deliveries) {
        // The same view goes first to continueLogoDefinition and then to decode; the expected
        // lines show that decode only sees what the definition left over, so that call moves the
        // view past the bytes it takes.
        ByteView bytes{delivery};
        for (auto& line : continueLogoDefinition(bytes, state)) lines.push_back(line);
        for (auto& line : decode(bytes, allRecognisers(), state)) lines.push_back(line);
    }
    EXPECT_EQ(lines,
              (Lines{"logo definition: waiting for the rest", "logo 1 of 2: 8 x 8 dots, 8 bytes, stored",
                     "logo definition: waiting for the rest", "logo 2 of 2: 16 x 8 dots, 16 bytes, stored",
                     "print stored logo 1, normal size"}));
    // The second raster arrived in two pieces and is still stored whole.
    EXPECT_EQ(state.logos().logo(2)->columns, kSecondRaster);
}

// Writing the state also writes one PNG per stored logo, named after the state file with the logo
// number added.
TEST(LogoDefinition, APictureOfEachStoredLogoLiesBesideTheStateFile) {
    const test::TempDir dir;
    const auto stateFile = dir / "state.json";
    PrinterState state;
    decode(join({kHeader, kFirstSize, kFirstRaster, kSecondSize, kSecondRaster}), allRecognisers(), state);
    ASSERT_TRUE(state.writeTo(stateFile));
    // The picture is 8 x 8 dots, one pixel per dot, black where the dot is set.
    const QImage first(QString::fromStdString((dir / "state-logo-1.png").string()));
    ASSERT_EQ(first.size(), QSize(8, 8));
    EXPECT_EQ(first.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(first.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_TRUE(std::filesystem::exists(dir / "state-logo-2.png"));

    // A smaller set takes the pictures of the logos it no longer holds away.
    decode(join({{0x1C, 0x71, 0x01}, kFirstSize, kFirstRaster}), allRecognisers(), state);
    // The second write removes state-logo-2.png because the state now holds one logo.
    ASSERT_TRUE(state.writeTo(stateFile));
    EXPECT_TRUE(std::filesystem::exists(dir / "state-logo-1.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "state-logo-2.png"));
}

// The four bytes after 1F 75 give the frame length, most significant first: 00 00 00 03 is 3, and
// 00 00 01 00 is 256.
TEST(Firmware, AFrameInADeliveryIsCheckedAgainstItsLength) {
    PrinterState state;
    EXPECT_EQ(decode(Bytes{0x1F, 0x75, 0, 0, 0, 3, 0xAA, 0xBB, 0xCC, 0x12, 0x54}, allRecognisers(), state),
              (Lines{"firmware: 3 bytes", "self-test page printed"}));
    // Only one of the 256 announced bytes follows, so the frame is reported as incomplete and the
    // state marks it that way.
    EXPECT_EQ(decode(Bytes{0x1F, 0x75, 0, 0, 1, 0, 0xAA}, allRecognisers(), state),
              (Lines{"firmware: 256 bytes, only 1 arrived (incomplete)"}));
    EXPECT_FALSE(state.section("firmware")["complete"].toBool());
}

// The prefix announces 00 30 00 00 = 0x300000 = 3,145,728 bytes, which is exactly 3 MiB; the
// chunks of 64 KiB take 48 adds to deliver it.
TEST(Firmware, AFrameOpeningADeliveryIsCountedNotKept) {
    const test::TempDir dir;
    const std::size_t length = 3 * 1024 * 1024;
    const Bytes prefix{0x1F, 0x75, 0x00, 0x30, 0x00, 0x00};
    Delivery delivery(/*spool*/ true, /*framesMayOpen*/ true);
    // The first piece ends inside the length field, so the delivery has to wait for the rest of
    // the prefix before it can tell that this is a frame.
    delivery.add(ByteView{prefix}.first(4));  // the prefix itself may come in pieces
    delivery.add(ByteView{prefix}.subspan(4));
    const Bytes chunk(64 * 1024, 0x5A);
    for (std::size_t sent = 0; sent < length; sent += chunk.size()) delivery.add(chunk);
    delivery.add(Bytes{0x12, 0x54});

    ASSERT_TRUE(delivery.firmware());
    EXPECT_EQ(delivery.firmware()->announced, length);
    EXPECT_EQ(delivery.firmware()->received, length);
    // Only the self-test command after the frame is kept, so the 3 MiB of firmware never
    // accumulate in memory.
    EXPECT_EQ(Bytes(delivery.kept().begin(), delivery.kept().end()), (Bytes{0x12, 0x54}));

    // The raw log still gets every byte.
    std::FILE* log = std::fopen((dir / "raw.log").c_str(), "w+");
    ASSERT_TRUE(delivery.writeRawLine(log));
    std::fclose(log);
    // The log takes three characters for each of the 6 + 3,145,728 + 2 bytes, firmware included.
    EXPECT_EQ(std::filesystem::file_size(dir / "raw.log"), 3 * (6 + length + 2));

    // After an unfinished logo definition the same bytes are its rest.
    Delivery rest(false, /*framesMayOpen*/ false);
    rest.add(prefix);
    EXPECT_FALSE(rest.firmware());
    EXPECT_EQ(rest.kept().size(), 6u);
}

}  // namespace
}  // namespace kq::sim
