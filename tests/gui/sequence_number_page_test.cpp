/*
 * Drives SequenceNumberPage through PageHarness. It checks the default fields and the bytes they
 * send, and that typed sequences reach the command builder unchanged. It also checks that text
 * which cannot become four single bytes is refused, with the field left as typed.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "page_harness.h"
#include "qt_environment.h"
#include "settings/model/sequence_number_commands.h"
#include "settings/views/sequence_number_page.h"

namespace kq {
namespace {

using Harness = test::PageHarness<SequenceNumberPage>;

TEST(SequenceNumberPage, OpensWithItsDefaultsAndTheFixedFieldDisabled) {
    Harness h;
    EXPECT_EQ(h.text("sequenceNumberEdit"), "001A");
    EXPECT_EQ(h.text("sequenceCountEdit"), "0001");
    EXPECT_FALSE(h.find("sequenceCountEdit").isEnabled());
    EXPECT_EQ(h.find<QLabel>("sequenceNumberLabel").text(), "Sequence Number:");
    // The defaults are pinned as literal bytes, so a change in the builder's output for them is
    // caught here as well.
    h.press("setButton");
    h.expectSentOnce("1F 77 30 30 31 41 00 01");
}

TEST(SequenceNumberPage, SendsTheTypedSequence) {
    // Empty, short, long and punctuated sequences are all sent: the page refuses none of them and
    // leaves their form to buildSequenceNumber.
    for (const char* typed : {"", "7", "ABCDEF", "a -+"}) {
        SCOPED_TRACE(typed);
        Harness h;
        h.type("sequenceNumberEdit", typed);
        h.press("setButton");
        h.expectSentOnce(buildSequenceNumber({.sequence = typed}));
    }
}

TEST(SequenceNumberPage, ASequenceThatIsNotFourSingleBytesIsRefused) {
    const struct {
        const char* locale;
        MessageId expected;
    } cases[] = {{"C", "PO_GSTR_TEXT_NOT_ENCODABLE"}, {"C.UTF-8", "PO_GSTR_SEQUENCE_NUMBER_NOT_SINGLE_BYTE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const test::ScopedCharacterLocale locale(c.locale);
        ASSERT_TRUE(locale.ok());
        Harness h;
        // In UTF-8 é takes two bytes, so these three characters make four bytes but not four
        // single ones. Under the C locale é has no encoding at all, which is why each locale
        // expects a different message.
        h.type("sequenceNumberEdit", QString::fromUtf8("\u00e901"));
        h.press("setButton");
        h.expectRefused(c.expected);
        EXPECT_EQ(h.text("sequenceNumberEdit"), QString::fromUtf8("\u00e901"));
    }
}

}  // namespace
}  // namespace kq
