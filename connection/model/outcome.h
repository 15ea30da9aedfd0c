#pragma once
// How a step that reaches the printer went: success, or the message the
// operator sees plus the operating system's words.

#include <optional>
#include <string>

#include "catalog/message_id.h"

namespace kq {

struct Outcome {
    std::optional<MessageId> failure;  // empty on success
    std::string reason;                // the operating system's words, if any
    // The errno behind a failure to reach the printer (a refused open, a
    // refused connection), 0 when there is none; it tells what is worth
    // diagnosing.
    int systemError = 0;
    // A longer explanation for the operator who wants to fix it, added by
    // whoever can give one; shown behind a button.
    std::string details{};

    bool ok() const { return !failure.has_value(); }
    static Outcome success() { return {}; }
    static Outcome fail(MessageId id, std::string reason = {}, int systemError = 0) {
        return {id, std::move(reason), systemError, {}};
    }
};

}  // namespace kq
