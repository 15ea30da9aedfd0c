#pragma once
// The detail text under a send's result in the desktop program: which
// connection the bytes went to, which setting they carried, the system's
// reason, and for a failure what to try next. The message itself stays the
// fixed text of its id.

#include <string>
#include <vector>

#include "connection/model/connection_record.h"
#include "connection/model/notifier.h"

namespace kq {

struct SendContext {
    ConnectionKind kind = ConnectionKind::Serial;
    std::string connection;  // describeConnection()'s line; empty: not told
    std::string setting;     // the setting's label on a page with several; empty: not told
};

// One line per part, in the catalog's language.
std::string resultDetail(const Notice& notice, const SendContext& context);

// Shows the notices of one send, each with its detail text.
void showWithDetail(Notifier& notifier, const std::vector<Notice>& notices, const SendContext& context);

// What to try after a failed send over this kind of connection.
std::string nextStepHint(ConnectionKind kind, MessageId failure);

}  // namespace kq
