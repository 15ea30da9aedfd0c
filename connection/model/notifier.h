#pragma once
// Where outcomes reach the operator: message boxes in the desktop program,
// stderr in kqtool, a recorder in tests.

#include <string>

#include "catalog/message_id.h"

namespace kq {

enum class NoticeKind { Error, Success };

struct Notice {
    NoticeKind kind;
    MessageId message;
    std::string detail;   // the OS reason, shown as detail text
    std::string details{};  // a longer explanation (what to do about it), behind a button

    // "ERROR" or "SUCCESS": the captions are fixed words, not catalog texts.
    const char* caption() const { return kind == NoticeKind::Error ? "ERROR" : "SUCCESS"; }
};

class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void show(const Notice& notice) = 0;
};

}  // namespace kq
