// The status dialog and the status line on a read that the test controls.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <future>

#include "gui/qt_environment.h"
#include "status/views/status_dialog.h"
#include "status/views/status_line.h"

namespace kq {
namespace {

PrinterStatus statusOf(std::array<std::uint8_t, 4> replies) {
    return PrinterStatus::fromReplies(replies).value_or(PrinterStatus{});
}

const std::array<std::uint8_t, 4> kPaperOutCoverOpen{0x1A, 0x36, 0x12, 0x7E};

// Collects the texts of the statusWords list; every item must carry an icon, and a failure names
// the item's text.
QStringList words(const StatusDialog& dialog) {
    QStringList out;
    const auto* list = dialog.findChild<QListWidget*>("statusWords");
    for (int i = 0; i < list->count(); ++i) {
        EXPECT_FALSE(list->item(i)->icon().isNull()) << list->item(i)->text().toStdString();
        out << list->item(i)->text();
    }
    return out;
}

TEST(StatusDialog, ShowsWordsWithIconsAndEveryGroupAndReadsAgainOnRefresh) {
    int reads = 0;
    // The read counts its calls, so the refresh can be shown to read a second time and to replace
    // the first result's words.
    StatusDialog dialog("192.0.2.7", [&reads]() -> StatusResult {
        ++reads;
        if (reads == 1) return statusOf(kPaperOutCoverOpen);
        return statusOf({0x12, 0x12, 0x12, 0x1E});
    });
    dialog.show();
    // The read runs off the GUI thread; waitUntil keeps events flowing until the dialog's reading
    // flag drops.
    ASSERT_TRUE(test::waitUntil([&] { return !dialog.reading(); }));
    EXPECT_EQ(dialog.findChild<QLabel*>("statusSubject")->text(), "Status of 192.0.2.7");
    EXPECT_EQ(words(dialog), (QStringList{"Cover open", "Paper out"}));
    EXPECT_TRUE(dialog.findChild<QLabel*>("statusDetails")->text().contains("Paper: out"));

    dialog.findChild<QPushButton*>("statusRefreshButton")->click();
    ASSERT_TRUE(test::waitUntil([&] { return !dialog.reading(); }));
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(words(dialog), (QStringList{"Ready", "Paper near end"}));
}

TEST(StatusDialog, StaysOpenWhileReadingAndSaysWhyAReadFailed) {
    std::promise<void> release;
    auto released = release.get_future().share();
    // The read blocks on a shared future, so the test decides when it ends and can inspect the
    // dialog in the middle of it.
    StatusDialog dialog("192.0.2.8", [released]() -> StatusResult {
        released.wait();
        return std::unexpected(StatusFailure{StatusFailureKind::NoAnswer, "PO_GSTR_STATUS_NO_ANSWER",
                                             "10 04 01: no answer within 2 s"});
    });
    dialog.show();
    EXPECT_TRUE(dialog.reading());
    // While a read runs, the list holds one placeholder item and OK is disabled.
    EXPECT_EQ(words(dialog), (QStringList{"Reading the printer's status..."}));
    EXPECT_FALSE(dialog.findChild<QPushButton*>("okButton")->isEnabled());
    // A reject during the read is ignored, so the read's result still has a dialog to land in.
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible()) << "closed while its read was still running";

    release.set_value();
    ASSERT_TRUE(test::waitUntil([&] { return !dialog.reading(); }));
    // On failure the list shows only the kind's words, and the details label holds the detail text
    // alone.
    EXPECT_EQ(words(dialog), (QStringList{"No answer from the printer"}));
    EXPECT_EQ(dialog.findChild<QLabel*>("statusDetails")->text(), "10 04 01: no answer within 2 s");
    // Once no read is running, reject closes the dialog.
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
}

TEST(StatusLine, SummaryWithEveryGroupInTheTooltipOrTheFailure) {
    StatusLine line;
    EXPECT_EQ(line.text(), "Status: not read yet");
    line.showResult(statusOf(kPaperOutCoverOpen));
    EXPECT_EQ(line.text(), "Status: Cover open, Paper out");
    // The tooltip holds the per-group lines joined by newlines.
    EXPECT_TRUE(line.toolTip().contains("Cover: open\nPaper: out"));
    line.showResult(std::unexpected(unreadableStatus()));
    // A failure replaces the summary with failureText.
    EXPECT_EQ(line.text(), "Status cannot be read through this connection");
}

}  // namespace
}  // namespace kq
