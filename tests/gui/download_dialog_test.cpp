// The Download dialog driven as an operator would: its tabs, the logo list
// and its rules, the preview, downloads and firmware updates through a
// recording channel, the busy state while a transfer runs, and the result's
// detail text once it is over.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <fstream>

#include "connection/model/connection_description.h"
#include "download/views/download_dialog.h"
#include "gui/gated_channels.h"
#include "gui/qt_environment.h"
#include "gui/watching_notifier.h"
#include "support/recording_channel.h"
#include "support/recording_notifier.h"
#include "support/temp_dir.h"
#include "widgets/mnemonics.h"
#include "widgets/page_helpers.h"

namespace kq {
namespace {

using test::RecordedNotice;

// The detail text's lines: connection, reason, next step.
QStringList detailLines(const RecordedNotice& notice) {
    return QString::fromStdString(notice.detail).split('\n');
}

// The connection record that every dialog in these tests is built with.
const ConnectionRecord kNetwork{ConnectionKind::Network, "Ethernet"};

// Builds a shown dialog over the recording channels before each test; tests that need other
// channels or another notifier call open again or build the dialog themselves.
class DownloadDialogTest : public ::testing::Test {
protected:
    // The file choosers are lambdas that return whatever nextLogos_ and nextFirmware_ hold when
    // the dialog asks, so a test sets them before pressing a button and no file dialog opens.
    void open(ChannelProvider& channels) {
        FileChoosers choosers{[this](QWidget*) { return nextLogos_; },
                              [this](QWidget*) { return nextFirmware_; }};
        // Replacing dialog_ destroys any earlier dialog.
        dialog_ = std::make_unique<DownloadDialog>(kNetwork, channels, notifier_, choosers);
        dialog_->show();
    }
    void SetUp() override { open(channels_); }

    template <class Widget>
    Widget& find(const char* name) {
        auto* widget = dialog_->findChild<Widget*>(name);
        // Throwing instead of returning null turns a renamed or missing widget into a test failure
        // rather than a crash.
        if (!widget) throw std::runtime_error(std::string{"no widget named "} + name);
        return *widget;
    }
    void click(const char* button) { find<QPushButton>(button).click(); }

    // An image file of `width` x `height`, black or white.
    QString image(const std::string& name, int width, int height, bool black = true) {
        // The saved format follows the file suffix, so the names passed in here end in .png, and
        // the files land in the temporary directory.
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(black ? Qt::black : Qt::white);
        const QString path = QString::fromStdString((dir_ / name).string());
        picture.save(path);
        return path;
    }
    void addLogos(const QStringList& paths) {
        // The add button lives on the Logo page at tab index 1, so that page is shown before the
        // click.
        find<QTabWidget>("tabs").setCurrentIndex(1);
        nextLogos_ = paths;
        click("addButton");
    }
    QStringList listed() {
        QStringList rows;
        auto& list = find<QTreeWidget>("logoList");
        // Column 0 holds the path, which is all the tests compare.
        for (int i = 0; i < list.topLevelItemCount(); ++i) rows << list.topLevelItem(i)->text(0);
        return rows;
    }
    void selectRow(int row) {
        auto& list = find<QTreeWidget>("logoList");
        list.setCurrentItem(list.topLevelItem(row));
    }
    // Starts a transfer with `button` and waits for its end.
    void run(const char* button) {
        click(button);
        // Polls until the dialog's runner reports idle. ASSERT inside a void helper only returns
        // from the helper, but a timeout still fails the test.
        ASSERT_TRUE(test::waitUntil([&] { return !dialog_->runner().busy(); }));
    }

    test::TempDir dir_;
    test::RecordingChannels channels_;
    test::RecordingNotifier notifier_;
    QStringList nextLogos_;
    QString nextFirmware_;
    // Declared last, so it is destroyed first, while the channels and notifier it refers to still
    // exist.
    std::unique_ptr<DownloadDialog> dialog_;
};

TEST_F(DownloadDialogTest, ShowsTheProgramPageFirstOnTheLightBlueDialog) {
    auto& tabs = find<QTabWidget>("tabs");
    EXPECT_EQ(dialog_->windowTitle(), "Download");
    ASSERT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.tabText(0), "Program");
    EXPECT_EQ(tabs.tabText(1), "Logo");
    EXPECT_EQ(tabs.currentWidget()->objectName(), "CProgramTabDlg");
    EXPECT_EQ(tabs.widget(1)->objectName(), "CLogoTabDlg");
    // The dialog colours its window role, and the progress bar stays hidden while no transfer
    // runs.
    EXPECT_EQ(dialog_->palette().color(QPalette::Window), QColor(176, 224, 230));
    EXPECT_FALSE(find<QProgressBar>("transferProgress").isVisible());
}

TEST_F(DownloadDialogTest, EscapeAndEnterCloseIt) {
    QTest::keyClick(dialog_.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(dialog_->result(), QDialog::Rejected);
    dialog_->show();
    // Return is pressed with the firmware path edit focused; the edit must not consume the key, so
    // the dialog ends accepted.
    find<QLineEdit>("firmwarePathEdit").setFocus();
    QTest::keyClick(dialog_.get(), Qt::Key_Return);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
}

// From the keyboard alone: Ctrl+Tab to the logo page, Alt+letters for its
// buttons, Ctrl+PgUp back, Alt+letter of the firmware button.
TEST_F(DownloadDialogTest, TheKeyboardReachesEveryPageAndButton) {
    dialog_->activateWindow();
    // Key clicks are sent to QApplication::focusWidget(), which points into this dialog only once
    // its window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
    const auto altLetterOf = [this](const char* button) {
        // The letter is read from the button's own text, so the test follows any change to its
        // Alt+letter mark.
        const QChar letter = mnemonicOf(find<QPushButton>(button).text());
        ASSERT_FALSE(letter.isNull()) << button;
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(letter.unicode()), Qt::AltModifier);
    };
    auto& tabs = find<QTabWidget>("tabs");
    find<QLineEdit>("firmwarePathEdit").setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs.currentIndex(), 1);
    // These paths need not exist, since adding only lists them.
    nextLogos_ = {"/1.bmp", "/2.bmp"};
    // A button's letter clicks it a moment later, as a mouse click would end.
    altLetterOf("addButton");
    ASSERT_TRUE(test::waitUntil([&] { return listed().size() == 2; }));
    EXPECT_EQ(listed(), (QStringList{"/1.bmp", "/2.bmp"}));
    altLetterOf("deleteButton");  // the first added is picked
    ASSERT_TRUE(test::waitUntil([&] { return listed().size() == 1; }));
    EXPECT_EQ(listed(), (QStringList{"/2.bmp"}));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(tabs.currentIndex(), 0);
    nextFirmware_ = "/firmware/v3.bin";
    altLetterOf("selectFirmwareButton");
    ASSERT_TRUE(
        test::waitUntil([&] { return find<QLineEdit>("firmwarePathEdit").text() == "/firmware/v3.bin"; }));
}

TEST_F(DownloadDialogTest, TheListKeepsOrderSkipsDuplicatesAndStopsAtSixtyFour) {
    EXPECT_FALSE(find<QPushButton>("deleteButton").isEnabled());
    EXPECT_FALSE(find<QPushButton>("downloadButton").isEnabled());
    addLogos({"/logos/a.bmp", "/logos/b.bmp", "/logos/a.bmp"});
    // The second a.bmp is skipped, and the order of first appearance is kept.
    EXPECT_EQ(listed(), (QStringList{"/logos/a.bmp", "/logos/b.bmp"}));
    EXPECT_TRUE(find<QPushButton>("deleteButton").isEnabled());
    EXPECT_TRUE(find<QPushButton>("downloadButton").isEnabled());

    QStringList many;
    for (int i = 0; i < 64; ++i) many << QString("/more/%1.bmp").arg(i);
    // Two rows are already listed, so only 62 of these 64 make it in before the list holds 64; two
    // identical list-full errors are expected.
    addLogos(many);
    EXPECT_EQ(listed().size(), 64);
    EXPECT_EQ(notifier_.notices(),
              std::vector<RecordedNotice>(2, {NoticeKind::Error, "PO_GSTR_LOGO_LIST_MAX", ""}));
}

TEST_F(DownloadDialogTest, DeleteRemovesThePickedRowAndNeedsOne) {
    addLogos({"/1.bmp", "/2.bmp", "/3.bmp"});
    selectRow(1);
    click("deleteButton");
    EXPECT_EQ(listed(), (QStringList{"/1.bmp", "/3.bmp"}));
    click("deleteButton");  // nothing picked since
    EXPECT_EQ(notifier_.notices(),
              (std::vector<RecordedNotice>{{NoticeKind::Error, "PO_GSTR_SELECT_LOGO_ERR", ""}}));
    // Rows 1 then 0, so each index still exists after the previous delete.
    for (int row : {1, 0}) {
        selectRow(row);
        click("deleteButton");
    }
    EXPECT_TRUE(listed().empty());
    EXPECT_FALSE(find<QPushButton>("deleteButton").isEnabled());
    EXPECT_FALSE(find<QPushButton>("downloadButton").isEnabled());
}

TEST_F(DownloadDialogTest, ThePointerPassingOverARowDoesNotPickIt) {
    addLogos({"/1.bmp", "/2.bmp", "/3.bmp"});
    selectRow(0);
    auto& list = find<QTreeWidget>("logoList");
    const QRect third = list.visualItemRect(list.topLevelItem(2));
    // Both a mouse move and an explicit hover event pass over the third row; the delete below must
    // still remove the first row, which was the selected one.
    QTest::mouseMove(list.viewport(), third.center());
    QHoverEvent hover(QEvent::HoverMove, QPointF{third.center()},
                      QPointF{list.viewport()->mapToGlobal(third.center())}, QPointF{third.center()});
    QApplication::sendEvent(list.viewport(), &hover);
    click("deleteButton");
    EXPECT_EQ(listed(), (QStringList{"/2.bmp", "/3.bmp"}));
}

TEST_F(DownloadDialogTest, DownloadSendsTheHeaderThenEachLogoAndSaysSetSuccessOnce) {
    // A 1x1 image and a 9x20 image give five writes: the header, then two writes for each logo.
    addLogos({image("dot.png", 1, 1), image("wide.png", 9, 20)});
    run("downloadButton");
    const std::vector<Bytes> sent = channels_.sentBytes();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0], (Bytes{0x1C, 0x71, 0x02}));
    EXPECT_EQ(sent[1], (Bytes{0x01, 0x00, 0x01, 0x00}));
    EXPECT_EQ(sent[2], (Bytes{0x80, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(sent[3], (Bytes{0x02, 0x00, 0x03, 0x00}));
    EXPECT_EQ(sent[4].size(), 8u * 2 * 3);
    EXPECT_EQ(notifier_.notices(),
              (std::vector<RecordedNotice>{{NoticeKind::Success, "PO_GSTR_SET_SUCCESS", ""}}));
    EXPECT_EQ(listed().size(), 2);  // the list stays as it was
}

TEST_F(DownloadDialogTest, AFileThatDoesNotConvertSendsNothingAndIsNamed) {
    const std::string notes = (dir_ / "notes.bmp").string();
    std::ofstream(notes) << "not an image";
    addLogos({image("dot.png", 1, 1), QString::fromStdString(notes)});
    run("downloadButton");
    // Nothing is written even though the first file converts, so one bad file stops the whole
    // download before the first write.
    EXPECT_TRUE(channels_.writes().empty());
    const auto notices = notifier_.notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].message, "PO_GSTR_DOWNLOAD_LOGO_ERR");
    // The file is named, and the next step is about the file, not the connection.
    const QStringList lines = detailLines(notices[0]);
    EXPECT_TRUE(lines.value(0).startsWith(QString::fromStdString("Reason: " + notes + ": ")))
        << notices[0].detail;
    EXPECT_EQ(lines.value(1).toStdString(), uiText("PO_GSTR_NEXT_LOGO_FILE").toStdString());
}

TEST_F(DownloadDialogTest, AFailedSendEndsTheDownloadWithoutSuccess) {
    addLogos({image("dot.png", 1, 1)});
    // Every send now fails with this outcome, whose text becomes the reason line.
    channels_.failWith(Outcome::fail("PO_GSTR_SET_FAIL", "Connection refused"));
    run("downloadButton");
    const auto notices = notifier_.notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].message, "PO_GSTR_SET_FAIL");
    EXPECT_EQ(detailLines(notices[0]).value(0), "Reason: Connection refused");
}

TEST_F(DownloadDialogTest, ThePreviewShowsTheLogoAsPrintedItsSizeAndWarnings) {
    // Row 0 is 9 by 3 dots; row 1 is 600 dots wide, past the 576-dot width that the warning names.
    addLogos({image("small.png", 9, 3), image("wide.png", 600, 8)});
    selectRow(0);
    EXPECT_FALSE(find<QLabel>("previewImage").pixmap().isNull());
    EXPECT_EQ(find<QLabel>("previewSize").text(), "9 x 3 dots, 16 bytes");
    EXPECT_EQ(find<QLabel>("previewWarning").text(), "");

    selectRow(1);
    EXPECT_EQ(find<QLabel>("previewWarning").text(),
              "Wider than 80 mm paper (576 dots): the printer cuts it off");
    // Index 1 of the fit box scales the wide logo down to 384 dots, which clears the warning.
    find<QComboBox>("fitCombo").setCurrentIndex(1);
    EXPECT_EQ(find<QLabel>("previewSize").text(), "384 x 5 dots, 384 bytes");
    EXPECT_EQ(find<QLabel>("previewWarning").text(), "");

    // The fit chosen in the preview is the one downloaded.
    run("downloadButton");
    ASSERT_EQ(channels_.sentBytes().size(), 5u);
    // The second logo's size write must come from the fitted 384 x 5 image, not from the 600-dot
    // original.
    EXPECT_EQ(channels_.sentBytes()[3], (Bytes{48, 0, 1, 0}));
}

TEST_F(DownloadDialogTest, PrintPrintsTheStoredLogoOfThePickedRow) {
    // The listed paths need not exist, because printing sends one command for the picked row and
    // reads no file.
    addLogos({"/1.bmp", "/2.bmp"});
    selectRow(1);
    run("printButton");
    EXPECT_EQ(channels_.sentBytes(), (std::vector<Bytes>{{0x1C, 0x70, 0x02, 0x00}}));
}

TEST_F(DownloadDialogTest, WhileATransferRunsThePagesWaitAndTheDialogStaysOpen) {
    // The gated channels hold each write until open() is called, so the test can inspect the
    // dialog in the middle of a transfer.
    test::GatedChannels gated;
    open(gated);
    addLogos({image("dot.png", 1, 1)});
    click("downloadButton");
    // One write waiting at the gate means the transfer has started.
    ASSERT_TRUE(test::waitUntil([&] { return gated.waiting() == 1; }));
    EXPECT_FALSE(find<QTabWidget>("tabs").isEnabled());
    EXPECT_TRUE(find<QProgressBar>("transferProgress").isVisible());
    // reject() is ignored while a transfer runs.
    dialog_->reject();
    EXPECT_TRUE(dialog_->isVisible());

    gated.open();
    ASSERT_TRUE(test::waitUntil([&] { return !dialog_->runner().busy(); }));
    EXPECT_TRUE(find<QTabWidget>("tabs").isEnabled());
    EXPECT_FALSE(find<QProgressBar>("transferProgress").isVisible());
    // One logo gives three writes: the header and two writes for that logo.
    EXPECT_EQ(gated.recorder().sentBytes().size(), 3u);
}

// Fills `length` bytes with 0x11 and writes `stated` into bytes 4 to 7, low byte first; `length`
// must be at least 8.
void writeFirmware(const std::string& path, std::size_t length, std::uint32_t stated) {
    std::string bytes(length, '\x11');
    for (std::size_t i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>(stated >> (8 * i));
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST_F(DownloadDialogTest, UpdateWaitsForAFileAndKeepsItWhenTheChoiceIsCancelled) {
    EXPECT_FALSE(find<QPushButton>("updateButton").isEnabled());
    nextFirmware_ = "/firmware/v2.bin";
    click("selectFirmwareButton");
    EXPECT_EQ(find<QLineEdit>("firmwarePathEdit").text(), "/firmware/v2.bin");
    EXPECT_TRUE(find<QPushButton>("updateButton").isEnabled());
    // An empty string from the chooser leaves the earlier path in place and the update button
    // enabled.
    nextFirmware_.clear();
    click("selectFirmwareButton");
    EXPECT_EQ(find<QLineEdit>("firmwarePathEdit").text(), "/firmware/v2.bin");
    EXPECT_TRUE(find<QPushButton>("updateButton").isEnabled());
}

TEST_F(DownloadDialogTest, UpdateSendsTheFrameThenSaysUpdateFirmwareSuccess) {
    const std::string path = (dir_ / "fw.bin").string();
    // A 1000-byte file whose bytes 4 to 7 also hold 1000.
    writeFirmware(path, 1000, 1000);
    nextFirmware_ = QString::fromStdString(path);
    click("selectFirmwareButton");
    run("updateButton");
    const auto sent = channels_.sentBytes();
    ASSERT_EQ(sent.size(), 1u);
    // One write of 1006 bytes, of which only the first six are compared.
    ASSERT_EQ(sent[0].size(), 1006u);
    EXPECT_EQ(Bytes(sent[0].begin(), sent[0].begin() + 6), (Bytes{0x1F, 0x75, 0x00, 0x00, 0x03, 0xE8}));
    // Success is reported twice: the general set success, then the firmware notice, whose caption
    // is still "Set success".
    EXPECT_EQ(
        notifier_.notices(),
        (std::vector<RecordedNotice>{{NoticeKind::Success, "PO_GSTR_SET_SUCCESS", ""},
                                     {NoticeKind::FirmwareUpdated, "PO_GSTR_UPDATE_FIRMWARE_SUCCESS", ""}}));
    EXPECT_STREQ((Notice{NoticeKind::FirmwareUpdated, "PO_GSTR_UPDATE_FIRMWARE_SUCCESS", {}}.caption()),
                 "Set success");
}

TEST_F(DownloadDialogTest, AnInvalidFirmwareOrAFailedSendIsNoSuccess) {
    const std::string path = (dir_ / "short.bin").string();
    // A 258-byte file is refused before any write, with its path as the reason.
    writeFirmware(path, 258, 258);
    nextFirmware_ = QString::fromStdString(path);
    click("selectFirmwareButton");
    run("updateButton");
    EXPECT_TRUE(channels_.writes().empty());
    auto notices = notifier_.notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].message, "PO_GSTR_INVALID_FIRMWARE");
    EXPECT_EQ(detailLines(notices[0]),
              (QStringList{QString::fromStdString("Reason: " + path), uiText("PO_GSTR_NEXT_FIRMWARE_FILE")}));

    notifier_.clear();
    // The same path is rewritten, so the file is read again when the update runs, not only when it
    // was chosen.
    writeFirmware(path, 1024, 1024);  // a multiple of 256 passes
    channels_.failWith(Outcome::fail("PO_GSTR_SET_FAIL", "Connection refused"));
    run("updateButton");
    notices = notifier_.notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].message, "PO_GSTR_SET_FAIL");
    EXPECT_EQ(detailLines(notices[0]),
              (QStringList{"Reason: Connection refused", uiText("PO_GSTR_NEXT_NETWORK")}));
}

// The result box waits for OK: by then the dialog must be usable again, and
// the box must say where the firmware went and what to try next. Meanwhile
// the line beside the bar says what the transfer waits for.
TEST_F(DownloadDialogTest, TheBusyStateEndsBeforeTheResultIsShownAndTheResultTellsWhereAndWhatNext) {
    struct AtResult {
        bool barVisible, lineVisible, tabsEnabled, runnerBusy, busyCursor;
        RecordedNotice notice;
    };
    std::vector<AtResult> seen;
    // Snapshots the bar, the busy line, the tabs, the runner and the override cursor at the moment
    // each notice is delivered.
    test::WatchingNotifier watching([&](const Notice& notice) {
        seen.push_back({find<QProgressBar>("transferProgress").isVisible(),
                        find<QLabel>("busyLabel").isVisible(),
                        find<QTabWidget>("tabs").isEnabled(),
                        dialog_->runner().busy(),
                        QApplication::overrideCursor() != nullptr,
                        {notice.kind, std::string{notice.message.key()}, notice.detail}});
    });
    test::GatedChannels gated;
    // Built directly instead of through open() so that it uses the watching notifier; only the
    // firmware chooser is given, since no logo is added.
    dialog_ = std::make_unique<DownloadDialog>(kNetwork, gated, watching,
                                               FileChoosers{{}, [this](QWidget*) { return nextFirmware_; }});
    ConnectionSettings settings;
    settings.setPrinterAddress("192.168.1.87");
    // With connection names set, both the busy line and the first detail line name the printer's
    // address and port.
    dialog_->setConnectionNames(ConnectionNames{settings});
    dialog_->show();
    const std::string path = (dir_ / "fw.bin").string();
    writeFirmware(path, 1024, 1024);
    nextFirmware_ = QString::fromStdString(path);
    click("selectFirmwareButton");
    // The failure is set on the recorder behind the gate, so the write waits at the gate first and
    // then fails.
    gated.recorder().failWith(Outcome::fail("PO_GSTR_SET_FAIL", "Connection refused"));

    click("updateButton");
    auto& line = find<QLabel>("busyLabel");
    EXPECT_TRUE(line.isVisible());
    EXPECT_EQ(line.text(), QString::fromUtf8("Sending to 192.168.1.87:9100…"));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    // The gate tells it waits for the printer, as the network channel does.
    ASSERT_TRUE(test::waitUntil([&] { return line.text().startsWith("Waiting for the printer"); }));
    // While the gate holds the write, no notice has been delivered yet.
    EXPECT_TRUE(seen.empty());

    gated.open();
    ASSERT_TRUE(test::waitUntil([&] { return !seen.empty(); }));
    ASSERT_EQ(seen.size(), 1u);
    // At the moment of the notice, every busy sign is gone: bar and line hidden, tabs enabled,
    // runner idle, no override cursor.
    EXPECT_FALSE(seen[0].barVisible);
    EXPECT_FALSE(seen[0].lineVisible);
    EXPECT_TRUE(seen[0].tabsEnabled);
    EXPECT_FALSE(seen[0].runnerBusy);
    EXPECT_FALSE(seen[0].busyCursor);
    EXPECT_EQ(seen[0].notice.message, "PO_GSTR_SET_FAIL");
    EXPECT_EQ(detailLines(seen[0].notice),
              (QStringList{"Connection: Network printer 192.168.1.87:9100", "Reason: Connection refused",
                           uiText("PO_GSTR_NEXT_NETWORK")}));
    dialog_.reset();  // before the channels and the notifier it uses
}

}  // namespace
}  // namespace kq
