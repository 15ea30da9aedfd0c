// kqtool's logo, print-logo and firmware commands as --hex shows them, and
// what they refuse before anything is sent.

#include <gtest/gtest.h>

#include <QImage>
#include <fstream>

#include "support/kqtool_run.h"
#include "support/temp_dir.h"

namespace kq::test {
namespace {

class KqtoolDownload : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string firmware(const std::string& name, std::string bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }
    // A firmware file of `length` bytes whose length field says `stated`.
    std::string firmwareOf(const std::string& name, std::size_t length, std::size_t stated) const {
        // Every byte is 0x11 except bytes 4 to 7, which hold stated least significant byte first;
        // 1000 becomes E8 03 00 00.
        std::string bytes(length, '\x11');
        for (std::size_t i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>(stated >> (8 * i));
        return firmware(name, bytes);
    }

    TempDir dir_;
};

TEST_F(KqtoolDownload, HexShowsEachSendOnItsOwnLine) {
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::black);
    ASSERT_TRUE(dot.save(QString::fromStdString(path("dot.bmp"))));
    // A 1×1 black bitmap is saved to the temp folder so the logo command has a real image to read.
    const auto logo = runKqtool({"--hex", "logo", path("dot.bmp")});
    EXPECT_EQ(logo.status, 0) << logo.err;
    EXPECT_EQ(logo.out, "1C 71 01\n01 00 01 00\n80 00 00 00 00 00 00 00\n");

    const auto print = runKqtool({"--hex", "print-logo", "0x0C"});
    EXPECT_EQ(print.status, 0) << print.err;
    EXPECT_EQ(print.out, "1C 70 0C 00\n");

    // The thousand-byte example, and a length that is a whole number of
    // 256-byte blocks, which must pass as well.
    for (const std::size_t length : {1000u, 512u}) {
        // The prefix carries the length as four bytes, most significant first: 00 00 03 E8 for
        // 1000 and 00 00 02 00 for 512.
        const auto run = runKqtool({"--hex", "firmware", firmwareOf("fw.bin", length, length)});
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string prefix =
            length == 1000 ? "1F 75 00 00 03 E8 11 11 11 11 " : "1F 75 00 00 02 00 11 11 11 11 ";
        EXPECT_EQ(run.out.substr(0, prefix.size()), prefix);
        // Each byte prints as three characters (two hex digits and a space or newline), for six
        // header bytes plus the file's length.
        EXPECT_EQ(run.out.size(), 3 * (6 + length));
    }
}

TEST_F(KqtoolDownload, RefusalsAndUsageErrors) {
    std::vector<std::string> tooMany{"--hex", "logo"};
    // 65 logo files, none of which exist. The expected message shows that the count is refused
    // before any file is read.
    for (int i = 0; i < 65; ++i) tooMany.push_back(path("logo" + std::to_string(i) + ".png"));
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string err;  // the whole of stderr for refusals; empty: not checked
    };
    // The swapped file states 0xE8030000 while holding 1000 bytes; its length bytes read as 1000
    // only in the other byte order, so it is refused.
    const std::vector<Case> cases{
        {tooMany, 1, "Can't add log list any more\n"},
        {{"--hex", "logo", path("missing.png")}, 1, ""},
        {{"--hex", "logo", "--fit", "500", path("a.png")}, 2, ""},
        {{"--hex", "print-logo", "0"}, 2, ""},
        {{"--hex", "print-logo", "256"}, 2, ""},
        {{"--hex", "firmware", firmwareOf("swapped.bin", 1000, 0xE8030000)},
         1,
         "Invalid Firmware: " + path("swapped.bin") + "\n"},
        {{"--hex", "firmware", path("missing.bin")},
         1,
         "Can't read the firmware file: " + path("missing.bin") + ": No such file or directory\n"},
    };
    for (const auto& c : cases) {
        const auto run = runKqtool(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments[2] << ": " << run.err;
        // No refusal may put anything on stdout, so nothing is shown as sent.
        EXPECT_EQ(run.out, "") << c.arguments[2];
        // Usage errors (exit 2) and the missing logo are checked only by status and stdout.
        if (!c.err.empty()) {
            EXPECT_EQ(run.err, c.err) << c.arguments[2];
        }
    }
}

}  // namespace
}  // namespace kq::test
