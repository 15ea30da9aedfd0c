// The firmware check, the frame, and the frame streamed from a file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "download/io/firmware_file.h"
#include "download/model/firmware_frame.h"
#include "support/temp_dir.h"

namespace kq {
namespace {

// A file of `length` bytes whose length field holds `stated`, little-endian.
// Every 256-byte run differs from its neighbours near and far, so a piece
// sent twice or out of place shows.
Bytes firmwareBytes(std::size_t length, std::uint32_t stated) {
    // Each byte mixes its position with the position's higher bytes, so runs 256 or 65536 bytes
    // apart still differ.
    Bytes file(length);
    for (std::size_t i = 0; i < length; ++i)
        file[i] = static_cast<std::uint8_t>((i * 7 + 3) ^ (i >> 8) ^ (i >> 16));
    // The length field is written little-endian into bytes 4 to 7, but only as far as the file
    // reaches, so 0-byte and short files can still be built; 1000 gives E8 03 00 00.
    for (std::size_t i = 0; i < 4 && 4 + i < length; ++i)
        file[4 + i] = static_cast<std::uint8_t>(stated >> (8 * i));
    return file;
}

std::filesystem::path writeFile(const test::TempDir& dir, const std::string& name, const Bytes& bytes) {
    const auto path = dir / name;
    // The temporary stream is flushed and closed at the end of this statement, before the path is
    // returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Everything a payload gives, and the largest piece it gave.
struct Drained {
    Bytes bytes;
    std::size_t largestPiece = 0;
    std::optional<Outcome> failure;
};

// Pieces are collected until next() gives an error, which is recorded in failure, or an empty
// piece, which ends the payload. Bytes that arrive before a failure are kept.
Drained drain(Payload& payload) {
    Drained out;
    for (;;) {
        auto piece = payload.next();
        if (!piece) {
            out.failure = piece.error();
            return out;
        }
        if (piece->empty()) return out;
        out.largestPiece = std::max(out.largestPiece, piece->size());
        out.bytes.insert(out.bytes.end(), piece->begin(), piece->end());
    }
}

struct CheckCase {
    const char* name;
    const char* what;
    std::size_t length;
    std::uint32_t stated;
    bool passes;
};

// gtest prints the parameter with this, showing the case's name instead of its raw fields.
void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

class FirmwareCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(FirmwareCheck, PassesOnTheLengthFieldAlone) {
    const CheckCase c = GetParam();
    const auto checked = checkFirmware(firmwareBytes(c.length, c.stated));
    EXPECT_EQ(checked.has_value(), c.passes) << c.what;
    if (!c.passes) {
        EXPECT_EQ(checked.error(), MessageId{"PO_GSTR_INVALID_FIRMWARE"}) << c.what;
    }
}

// By these cases 259 bytes is the shortest file accepted and 258 is refused even when its field
// matches. The last argument takes each test's name from its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirmwareCheck,
    testing::Values(CheckCase{"ThousandBytes", "1000 bytes, E8 03 00 00", 1000, 1000, true},
                    CheckCase{"WrongByteOrder", "the length written most significant byte first", 1000,
                              0xE8030000, false},
                    CheckCase{"TooShort", "258 bytes, whatever they say", 258, 258, false},
                    CheckCase{"Shortest", "exactly 259 bytes", 259, 259, true},
                    CheckCase{"MultipleOf256", "a multiple of 256", 1024, 1024, true},
                    CheckCase{"FieldTooLarge", "a field one too large", 1000, 1001, false},
                    CheckCase{"Empty", "empty", 0, 0, false}),
    [](const testing::TestParamInfo<CheckCase>& param) { return std::string{param.param.name}; });

TEST(FirmwareCheck, AFileTooLongForTheFrameIsRefusedWithItsOwnMessage) {
    const Bytes head = firmwareBytes(259, 0);
    // 0x1'0000'0000 is one past the largest value the frame's 4-byte length field can hold.
    EXPECT_EQ(checkFirmwareHeader(head, 0x1'0000'0000).error(), MessageId{"PO_GSTR_FIRMWARE_TOO_LARGE"});
}

TEST(FirmwareFrame, PrefixesTheLengthMostSignificantByteFirst) {
    // The prefix is 1F 75 followed by the length most significant byte first: 1000 = 0x3E8 gives
    // 00 00 03 E8.
    EXPECT_EQ(firmwareFramePrefix(1000), (Bytes{0x1F, 0x75, 0x00, 0x00, 0x03, 0xE8}));
    EXPECT_EQ(firmwareFramePrefix(0x01020304), (Bytes{0x1F, 0x75, 0x01, 0x02, 0x03, 0x04}));
}

TEST(FirmwareFile, StreamsThePrefixAndTheWholeFileInSmallPieces) {
    const test::TempDir dir;
    // Several pieces and a short last one; then more than the file is read
    // ahead at once, so the pieces run on into the next block.
    for (const std::size_t length : {3 * kPieceSize + 17, 100 * kPieceSize + 3}) {
        SCOPED_TRACE(length);
        const Bytes file = firmwareBytes(length, static_cast<std::uint32_t>(length));
        auto frame = FirmwareFrame::open(writeFile(dir, "fw.bin", file));
        ASSERT_TRUE(frame) << frame.error().detail;
        // The frame is the file plus its 6-byte prefix.
        EXPECT_EQ(frame->size(), length + 6);

        const Drained sent = drain(*frame);
        ASSERT_FALSE(sent.failure);
        Bytes expected = firmwareFramePrefix(static_cast<std::uint32_t>(length));
        expected.insert(expected.end(), file.begin(), file.end());
        EXPECT_EQ(sent.bytes, expected);
        EXPECT_LE(sent.largestPiece, kPieceSize);
    }
}

TEST(FirmwareFile, TheThousandByteExampleMakesAFrameOf1006Bytes) {
    const test::TempDir dir;
    auto frame = FirmwareFrame::open(writeFile(dir, "fw.bin", firmwareBytes(1000, 1000)));
    ASSERT_TRUE(frame);
    const Drained sent = drain(*frame);
    ASSERT_EQ(sent.bytes.size(), 1006u);
    // The prefix, the file's first four bytes, then its own length field.
    EXPECT_EQ(Bytes(sent.bytes.begin(), sent.bytes.begin() + 14),
              (Bytes{0x1F, 0x75, 0x00, 0x00, 0x03, 0xE8, 0x03, 0x0A, 0x11, 0x18, 0xE8, 0x03, 0x00, 0x00}));
}

TEST(FirmwareFile, FilesThatCannotBeReadAreRefusedNamingTheFileAndTheReason) {
    const test::TempDir dir;
    const auto missing = FirmwareFrame::open(dir / "missing.bin");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, MessageId{"PO_GSTR_FIRMWARE_READ_FAIL"});
    // The detail is the path, a colon, and the system's text for the error.
    EXPECT_EQ(missing.error().detail, (dir / "missing.bin").string() + ": No such file or directory");

    // A directory is refused with the same message as a missing file.
    const auto folder = FirmwareFrame::open(dir.path());
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error().message, MessageId{"PO_GSTR_FIRMWARE_READ_FAIL"});

    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    const auto pipe = FirmwareFrame::open(dir / "pipe");  // must not wait for a writer
    ASSERT_FALSE(pipe);
    // A FIFO is refused by its type, with the detail naming the path.
    EXPECT_EQ(pipe.error().detail, (dir / "pipe").string() + ": not a regular file");
}

TEST(FirmwareFile, AnInvalidFileIsRefusedBeforeAnythingIsSent) {
    const test::TempDir dir;
    const auto path = writeFile(dir, "fw.bin", firmwareBytes(258, 258));
    const auto frame = FirmwareFrame::open(path);
    ASSERT_FALSE(frame);
    EXPECT_EQ(frame.error().message, MessageId{"PO_GSTR_INVALID_FIRMWARE"});
    // For a file that fails the check, the detail is the path alone.
    EXPECT_EQ(frame.error().detail, path.string());
}

TEST(FirmwareFile, AFileCutShortDuringTheSendFailsTheFrame) {
    const test::TempDir dir;
    const std::size_t length = 2 * kPieceSize;
    const auto path = writeFile(dir, "fw.bin", firmwareBytes(length, static_cast<std::uint32_t>(length)));
    auto frame = FirmwareFrame::open(path);
    ASSERT_TRUE(frame);
    // The file shrinks after opening, so the 6-byte prefix and one full piece get out before the
    // failure, and the 5 bytes left over are not delivered.
    std::filesystem::resize_file(path, kPieceSize + 5);
    const Drained sent = drain(*frame);
    ASSERT_TRUE(sent.failure);
    EXPECT_EQ(*sent.failure->failure, MessageId{"PO_GSTR_INVALID_FIRMWARE"});
    EXPECT_EQ(sent.bytes.size(), 6 + kPieceSize);
}

}  // namespace
}  // namespace kq
