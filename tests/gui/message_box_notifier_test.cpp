/*
 * Tests of how MessageBoxNotifier turns a notice into a message box: its caption, text,
 * informative detail, hidden details and buttons. A ModalAnswerer records each box and clicks one
 * button. The first test calls show from a worker thread and expects show to return only after the
 * box has been answered. The other tests call show on the test thread itself.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "modal_answerer.h"
#include "qt_environment.h"
#include "shell/message_box_notifier.h"

namespace kq {
namespace {

// The answerer's timer belongs to the test thread, so it can only click while that thread
// processes events during waitUntil; returned turning true therefore shows that show came back
// after the click.
TEST(MessageBoxNotifier, ABoxAskedForOnAWorkerThreadOpensOnTheUiThreadAndWaitsForItsAnswer) {
    MessageBoxNotifier notifier;
    // Answering Cancel checks that the error box really offers a Cancel button, since
    // ModalAnswerer clicks exactly the button it is given.
    test::ModalAnswerer answerer(QMessageBox::Cancel);
    std::atomic<bool> returned = false;

    std::jthread worker([&] {
        notifier.show({NoticeKind::Error, "PO_GSTR_SET_FAIL", "Connection refused"});
        returned = true;
    });
    ASSERT_TRUE(test::waitUntil([&] { return returned.load(); }));

    ASSERT_EQ(answerer.seen().size(), 1U);
    const auto& box = answerer.seen()[0];
    EXPECT_EQ(box.caption, "ERROR");
    EXPECT_EQ(box.text, "Set fail");
    EXPECT_EQ(box.detail, "Connection refused");
    EXPECT_EQ(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
}

// The third field becomes the box's informative text and the fourth its detailed text.
TEST(MessageBoxNotifier, DetailsWaitBehindTheDetailsButton) {
    MessageBoxNotifier notifier;
    test::ModalAnswerer answerer;
    notifier.show(
        {NoticeKind::Error, "PO_GSTR_OPEN_LPT_FAIL", "Permission denied", "one finding\nanother\n"});

    ASSERT_EQ(answerer.seen().size(), 1U);
    EXPECT_EQ(answerer.seen()[0].detail, "Permission denied");
    EXPECT_EQ(answerer.seen()[0].detailedText, "one finding\nanother\n");
}

TEST(MessageBoxNotifier, SuccessUsesTheSuccessCaptionOnTheUiThread) {
    MessageBoxNotifier notifier;
    test::ModalAnswerer answerer;
    notifier.show({NoticeKind::Success, "PO_GSTR_SET_SUCCESS", {}});

    ASSERT_EQ(answerer.seen().size(), 1U);
    EXPECT_EQ(answerer.seen()[0].caption, "SUCCESS");
    EXPECT_EQ(answerer.seen()[0].text, "Set success");
    EXPECT_EQ(answerer.seen()[0].detail, "");
}

}  // namespace
}  // namespace kq
