// kqtool's logo, print-logo and firmware commands into kqsim over TCP: what
// kqsim stores is what the preview showed, and a firmware file arrives whole.

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <fstream>

#include "kqsim_fixture.h"

namespace kq::test {
namespace {

// Adds readers for kqsim's JSON state file and for images in the fixture's temp dir.
class DownloadToKqsim : public KqsimFixture {
protected:
    // Parses the whole state file on each call, so it sees what kqsim wrote after the last
    // command.
    QJsonObject state() const {
        return QJsonDocument::fromJson(QByteArray::fromStdString(readFile(statePath()))).object();
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Converted to RGB32 so the logo kqsim stored and the preview kqtool wrote compare pixel by
    // pixel, whatever format each was saved in.
    QImage picture(const std::string& name) const {
        return QImage(QString::fromStdString(path(name))).convertToFormat(QImage::Format_RGB32);
    }
};

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST_F(DownloadToKqsim, StoredLogosAreWhatThePreviewShowed) {
    // A grey gradient with a transparent corner, and a one-bit BMP.
    QImage gradient(40, 20, QImage::Format_ARGB32);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 20; ++y) gradient.setPixel(x, y, qRgba(x * 6, x * 6, x * 6, x + y < 8 ? 0 : 255));
    ASSERT_TRUE(gradient.save(QString::fromStdString(path("gradient.png"))));
    QImage mono(9, 9, QImage::Format_Mono);
    // For Format_Mono, 1 and 0 are colour-table indices, not colours.
    mono.fill(1);
    for (int i = 0; i < 9; ++i) mono.setPixel(i, i, 0);
    ASSERT_TRUE(mono.save(QString::fromStdString(path("mono.bmp"))));

    const auto sent = runKqtool({"--to", tcpTarget(), "logo", path("gradient.png"), path("mono.bmp")});
    ASSERT_EQ(sent.status, 0) << sent.err;
    const auto preview = runKqtool({"logo", path("gradient.png"), "--preview", path("preview.png")});
    ASSERT_EQ(preview.status, 0) << preview.err;

    const QJsonArray stored = state()["logos"].toObject()["stored"].toArray();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].toObject()["width"].toInt(), 40);
    // A 20-dot-high image is stored 24 high, just as the 9 x 9 BMP is stored as 16 x 16 below.
    EXPECT_EQ(stored[0].toObject()["height"].toInt(), 24);
    EXPECT_EQ(stored[0].toObject()["file"].toString(), "state-logo-1.png");
    // The first stored logo must equal the --preview rendering of the same file, pixel for pixel.
    EXPECT_EQ(picture("state-logo-1.png"), picture("preview.png"));
    EXPECT_NE(simOutput().find("logo 2 of 2: 16 x 16 dots, 32 bytes, stored"), std::string::npos)
        << simOutput();

    // Logos are numbered from 1, so 2 is the BMP, which was sent second.
    const auto printed = runKqtool({"--to", tcpTarget(), "print-logo", "2"});
    ASSERT_EQ(printed.status, 0) << printed.err;
    EXPECT_NE(simOutput().find("print stored logo 2, normal size\n"), std::string::npos) << simOutput();
}

TEST_F(DownloadToKqsim, AFileThatIsNoImageStopsTheDownloadBeforeAnythingIsSent) {
    QImage black(8, 8, QImage::Format_RGB32);
    black.fill(Qt::black);
    ASSERT_TRUE(black.save(QString::fromStdString(path("good.png"))));
    writeFile(path("notes.bmp"), "not an image at all");

    const auto run = runKqtool({"--to", tcpTarget(), "logo", path("good.png"), path("notes.bmp")});
    EXPECT_EQ(run.status, 1);
    // rfind(prefix, 0) == 0 checks that stderr starts with the prefix; the reason after it is left
    // open.
    EXPECT_EQ(run.err.rfind("Download logo fail: " + path("notes.bmp") + ": ", 0), 0u) << run.err;
    EXPECT_EQ(readFile(rawLog()), "");  // no header that announces logos which never follow
}

TEST_F(DownloadToKqsim, AFirmwareFileArrivesWholeBehindItsFrame) {
    // 2 MiB plus 17 bytes gives the length 0x00200011.
    const std::size_t length = 2 * 1024 * 1024 + 17;
    std::string file(length, '\x5A');
    // File bytes 4 to 7 hold the length, least significant byte first: 11 00 20 00.
    for (std::size_t i = 0; i < 4; ++i) file[4 + i] = static_cast<char>(length >> (8 * i));
    writeFile(path("fw.bin"), file);

    const auto run = runKqtool({"--to", tcpTarget(), "firmware", path("fw.bin")});
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonObject firmware = state()["firmware"].toObject();
    EXPECT_EQ(firmware["announced"].toInteger(), static_cast<qint64>(length));
    EXPECT_EQ(firmware["received"].toInteger(), static_cast<qint64>(length));
    EXPECT_TRUE(firmware["complete"].toBool());
    const std::string log = readFile(rawLog());
    // The frame is 1F 75, then the length most significant byte first (00 20 00 11), then the
    // file's own 5A bytes.
    EXPECT_EQ(log.substr(0, 30), "1F 75 00 20 00 11 5A 5A 5A 5A ");
    // Each logged byte takes 3 characters (two hex digits and a separator); the 6 frame bytes plus
    // the whole file means nothing was dropped.
    EXPECT_EQ(log.size(), 3 * (6 + length));

    // 258 zero bytes are refused as firmware: exit 1, with the file named.
    writeFile(path("short.bin"), std::string(258, '\0'));
    const auto refused = runKqtool({"--to", tcpTarget(), "firmware", path("short.bin")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "Invalid Firmware: " + path("short.bin") + "\n");
}

}  // namespace
}  // namespace kq::test
