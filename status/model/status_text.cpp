/*
 * Turns a PrinterStatus or StatusFailure into catalog texts. statusWords picks short words,
 * statusLines builds a fixed set of lines, and the rest join or prefix those texts. Each word or
 * condition maps to a message id through a switch, and text() resolves it.
 */
#include "status/model/status_text.h"

#include "catalog/text_arguments.h"
#include "connection/model/hex_text.h"

namespace kq {
namespace {

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    // Joins with a comma but no leading separator: {"a","b"} gives "a, b", and an empty list gives
    // an empty string.
    for (const auto& part : parts) out += (out.empty() ? "" : ", ") + part;
    return out;
}

std::string either(bool condition, MessageId yes, MessageId no) {
    return text(condition ? yes : no);
}

}  // namespace

std::vector<StatusWord> statusWords(const PrinterStatus& status) {
    std::vector<StatusWord> words;
    // Ready shuts out every other word except the near-end warning added after this branch.
    if (status.ready()) {
        words.push_back(StatusWord::Ready);
    } else {
        if (status.coverOpen()) words.push_back(StatusWord::CoverOpen);
        if (status.paper() == PaperLevel::Out) words.push_back(StatusWord::PaperOut);
        if (!status.errors().empty()) words.push_back(StatusWord::Error);
        // Offline for a reason of its own only when none of the above explains it.
        if (words.empty()) words.push_back(StatusWord::Offline);
    }
    // Near-end is checked after both branches, so a ready printer with low paper shows Ready
    // followed by Paper near end. It never joins PaperOut, because paper() returns only one level.
    if (status.paper() == PaperLevel::NearEnd) words.push_back(StatusWord::PaperNearEnd);
    return words;
}

MessageId statusWordText(StatusWord word) {
    switch (word) {
        case StatusWord::Ready:
            return "PO_GSTR_STATUS_READY";
        case StatusWord::Offline:
            return "PO_GSTR_STATUS_OFFLINE";
        case StatusWord::CoverOpen:
            return "PO_GSTR_STATUS_COVER_OPEN";
        case StatusWord::PaperNearEnd:
            return "PO_GSTR_STATUS_PAPER_NEAR_END";
        case StatusWord::PaperOut:
            return "PO_GSTR_STATUS_PAPER_OUT";
        case StatusWord::Error:
            return "PO_GSTR_STATUS_ERROR";
    }
    // Reached only for a value outside the enumerators; it falls back to the error text, as
    // conditionText does.
    return "PO_GSTR_STATUS_ERROR";
}

MessageId conditionText(StatusCondition condition) {
    switch (condition) {
        case StatusCondition::DrawerPin3High:
            return "PO_GSTR_STATUS_DRAWER_PIN3_HIGH";
        case StatusCondition::Offline:
            return "PO_GSTR_STATUS_OFFLINE";
        case StatusCondition::CoverOpen:
            return "PO_GSTR_STATUS_COVER_OPEN";
        case StatusCondition::FeedButton:
            return "PO_GSTR_STATUS_FEED_BUTTON";
        case StatusCondition::StoppedByPaperEnd:
            return "PO_GSTR_STATUS_STOPPED_BY_PAPER_END";
        case StatusCondition::Error:
            return "PO_GSTR_STATUS_ERROR";
        case StatusCondition::CutterError:
            return "PO_GSTR_STATUS_CUTTER_ERROR";
        case StatusCondition::UnrecoverableError:
            return "PO_GSTR_STATUS_UNRECOVERABLE_ERROR";
        case StatusCondition::AutoRecoverableError:
            return "PO_GSTR_STATUS_AUTO_RECOVERABLE_ERROR";
        case StatusCondition::PaperNearEnd:
            return "PO_GSTR_STATUS_PAPER_NEAR_END";
        case StatusCondition::PaperEnd:
            return "PO_GSTR_STATUS_PAPER_END";
    }
    return "PO_GSTR_STATUS_ERROR";
}

// Always produces seven lines in this order. All errors share one line, joined with commas, and
// "no errors" appears when there are none.
std::vector<std::string> statusLines(const PrinterStatus& status) {
    std::vector<std::string> lines;
    lines.push_back(either(status.online(), "PO_GSTR_STATUS_LINE_ONLINE", "PO_GSTR_STATUS_LINE_OFFLINE"));
    lines.push_back(
        either(status.coverOpen(), "PO_GSTR_STATUS_LINE_COVER_OPEN", "PO_GSTR_STATUS_LINE_COVER_CLOSED"));
    switch (status.paper()) {
        case PaperLevel::Ok:
            lines.push_back(text("PO_GSTR_STATUS_LINE_PAPER_OK"));
            break;
        case PaperLevel::NearEnd:
            lines.push_back(text("PO_GSTR_STATUS_LINE_PAPER_NEAR_END"));
            break;
        case PaperLevel::Out:
            lines.push_back(text("PO_GSTR_STATUS_LINE_PAPER_OUT"));
            break;
    }
    std::vector<std::string> errors;
    for (const auto condition : status.errors()) errors.push_back(text(conditionText(condition)));
    lines.push_back(errors.empty() ? text("PO_GSTR_STATUS_LINE_NO_ERRORS")
                                   : text("PO_GSTR_STATUS_LINE_ERRORS", {joined(errors)}));
    lines.push_back(either(status.has(StatusCondition::DrawerPin3High), "PO_GSTR_STATUS_LINE_DRAWER_HIGH",
                           "PO_GSTR_STATUS_LINE_DRAWER_LOW"));
    lines.push_back(either(status.has(StatusCondition::FeedButton), "PO_GSTR_STATUS_LINE_FEEDING",
                           "PO_GSTR_STATUS_LINE_NOT_FEEDING"));
    lines.push_back(text("PO_GSTR_STATUS_LINE_RAW", {hexText(status.replies())}));
    return lines;
}

std::string statusWordList(const PrinterStatus& status) {
    std::vector<std::string> words;
    for (const auto word : statusWords(status)) words.push_back(text(statusWordText(word)));
    return joined(words);
}

std::string statusSummary(const PrinterStatus& status) {
    return text("PO_GSTR_STATUS_SUMMARY", {statusWordList(status)});
}

std::string failureText(const StatusFailure& failure) {
    // The reason follows a colon only when it is not empty, so unreadableStatus yields the bare
    // message text.
    return text(failure.message) + (failure.reason.empty() ? "" : ": " + failure.reason);
}

}  // namespace kq
