// A status in words (built-in English) and as JSON.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "catalog/text_arguments.h"
#include "status/model/status_json.h"
#include "status/model/status_text.h"

namespace kq {
namespace {

PrinterStatus statusOf(std::array<std::uint8_t, 4> replies) {
    return PrinterStatus::fromReplies(replies).value_or(PrinterStatus{});
}

// Paper out and the cover open, as a printer reports them: offline, the
// cover bit, printing stopped by paper end, both paper sensors.
const std::array<std::uint8_t, 4> kPaperOutCoverOpen{0x1A, 0x36, 0x12, 0x7E};

TEST(StatusText, OneLinePerGroup) {
    EXPECT_EQ(statusLines(statusOf(kPaperOutCoverOpen)),
              (std::vector<std::string>{"Printer: offline", "Cover: open", "Paper: out", "Errors: none",
                                        "Drawer pin 3: low", "Feed button: idle", "Raw: 1A 36 12 7E"}));
    // Index 3 is the errors line; for these replies the test expects four error names, joined by
    // comma and space in the order shown.
    EXPECT_EQ(statusLines(statusOf({0x16, 0x5A, 0x7A, 0x1E}))[3],
              "Errors: Error, Auto-cutter error, Unrecoverable error, Auto-recoverable error");
}

TEST(StatusText, WordsSayReadyOrEveryReasonNotTo) {
    using W = StatusWord;
    // Ready stands alone when nothing stops printing; in the next case paper near end is added
    // after Ready as a warning rather than replacing it.
    EXPECT_EQ(statusWords(statusOf({0x12, 0x12, 0x12, 0x12})), (std::vector<W>{W::Ready}));
    EXPECT_EQ(statusWords(statusOf({0x12, 0x12, 0x12, 0x1E})), (std::vector<W>{W::Ready, W::PaperNearEnd}));
    // Any reason that stops printing drops Ready, and both reasons are listed, cover before paper.
    EXPECT_EQ(statusWords(statusOf(kPaperOutCoverOpen)), (std::vector<W>{W::CoverOpen, W::PaperOut}));
    // The first reply matches the next case, which yields Offline, yet only Error is expected
    // here: Error takes the place of Offline rather than joining it.
    EXPECT_EQ(statusWords(statusOf({0x1A, 0x52, 0x1A, 0x12})), (std::vector<W>{W::Error}));
    EXPECT_EQ(statusWords(statusOf({0x1A, 0x12, 0x12, 0x12})), (std::vector<W>{W::Offline}));
    // statusSummary puts "Status: " before the words' texts, joined by comma and space.
    EXPECT_EQ(statusSummary(statusOf(kPaperOutCoverOpen)), "Status: Cover open, Paper out");
}

TEST(StatusText, FailureSummaryCarriesTheReason) {
    // A failure holds its kind, a message id and a detail; failureText takes the kind's words and
    // appends the detail after a colon.
    const StatusFailure failure{StatusFailureKind::NoAnswer, "PO_GSTR_STATUS_NO_ANSWER",
                                "10 04 01: no answer within 2 s"};
    EXPECT_EQ(failureText(failure), "No answer from the printer: 10 04 01: no answer within 2 s");
    // With no detail there is no colon, so only the kind's words remain.
    EXPECT_EQ(failureText(unreadableStatus()), "Status cannot be read through this connection");
}

TEST(StatusJson, HoldsTheFieldsScriptsReadWithErrorNames) {
    const QJsonObject json = statusJson(statusOf({0x1A, 0x56, 0x7A, 0x1E}));
    EXPECT_EQ(json["online"], false);
    EXPECT_EQ(json["coverOpen"], true);
    // paper is a small string set; the three values seen in this test are "ok", "near-end" and
    // "out".
    EXPECT_EQ(json["paper"], "near-end");
    EXPECT_EQ(json["errors"].toArray(),
              (QJsonArray{"error", "auto-cutter", "unrecoverable", "auto-recoverable"}));
    // raw uses the same spaced uppercase hex as the Raw line, without its label.
    EXPECT_EQ(json["raw"], "1A 56 7A 1E");
    EXPECT_EQ(json["ready"], false);
    EXPECT_EQ(statusJson(statusOf({0x12, 0x12, 0x12, 0x72}))["paper"], "out");
    EXPECT_EQ(statusJson(statusOf({0x12, 0x12, 0x12, 0x12}))["paper"], "ok");
}

TEST(TextArguments, FillEachPlaceWhereverItStands) {
    // Places are numbered from 1 and filled by number, not by where they stand.
    EXPECT_EQ(fillArguments("%2 then %1", {"a", "b"}), "b then a");
    // A percent sign without a digit is kept, and a place with no matching argument stays as
    // written, so %3 survives with one argument.
    EXPECT_EQ(fillArguments("100% of %1, %3 left", {"x"}), "100% of x, %3 left");
    // A trailing percent sign with nothing after it is copied unchanged.
    EXPECT_EQ(fillArguments("ends with %", {}), "ends with %");
}

}  // namespace
}  // namespace kq
