#pragma once
// Where outcomes reach the operator: message boxes in the desktop program,
// stderr in kqtool, a recorder in tests.

#include <string>
#include <vector>

#include "catalog/message_id.h"

namespace kq {

// FirmwareUpdated is the success notice that follows a firmware update; it
// has a caption of its own.
enum class NoticeKind { Error, Success, FirmwareUpdated };

struct Notice {
    NoticeKind kind;
    MessageId message;
    std::string detail;     // the OS reason, shown as detail text
    std::string details{};  // a longer explanation (what to do about it), behind a button

    // The captions are fixed words, not catalog texts.
    const char* caption() const {
        switch (kind) {
            case NoticeKind::Error:
                return "ERROR";
            case NoticeKind::Success:
                return "SUCCESS";
            case NoticeKind::FirmwareUpdated:
                break;
        }
        return "Set success";
    }
};

class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void show(const Notice& notice) = 0;
};

// Keeps the outcomes of one send made off the UI thread, for the window to
// show once its busy state is over. Used by one thread at a time.
class CollectingNotifier : public Notifier {
public:
    void show(const Notice& notice) override { notices.push_back(notice); }
    std::vector<Notice> notices;
};

}  // namespace kq
