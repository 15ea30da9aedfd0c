#pragma once
// A printer status in the operator's words: one line per group of conditions
// for the command line, short words for the desktop program's status line and
// status dialog. All texts come from the catalog.

#include <string>
#include <vector>

#include "catalog/message_id.h"
#include "status/model/status_query.h"
#include "status/model/status_reply.h"

namespace kq {

// What the desktop program shows, each word with its own icon.
enum class StatusWord { Ready, Offline, CoverOpen, PaperNearEnd, PaperOut, Error };

// Ready alone (plus a paper warning), or every reason why not.
std::vector<StatusWord> statusWords(const PrinterStatus& status);
MessageId statusWordText(StatusWord word);

// The name of one condition ("Auto-cutter error").
MessageId conditionText(StatusCondition condition);

// "Printer: online", "Cover: closed", "Paper: ok", "Errors: none",
// "Drawer pin 3: low", "Feed button: idle", "Raw: 12 12 12 12".
std::vector<std::string> statusLines(const PrinterStatus& status);

// The words joined: "Cover open, Paper out".
std::string statusWordList(const PrinterStatus& status);
// One line for a status bar: "Status: Cover open, Paper out".
std::string statusSummary(const PrinterStatus& status);
// The failure's text with its reason: "No answer from the printer: 10 04 01: ...".
std::string failureText(const StatusFailure& failure);

}  // namespace kq
