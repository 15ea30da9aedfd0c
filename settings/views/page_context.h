#pragma once
// What a settings page needs from the dialog that hosts it: a way to send a
// finished command (with "report" on) and a way to tell the operator why
// input was refused. The dialog sends off the UI thread; tests send
// synchronously into a recording channel.

#include "connection/model/bytes.h"
#include "connection/model/notifier.h"

namespace kq {

class CommandSender {
public:
    virtual ~CommandSender() = default;
    // Sends once, with success reporting on. Outcomes reach the notifier.
    virtual void sendCommand(Bytes bytes) = 0;
};

struct PageContext {
    CommandSender& sender;
    Notifier& notifier;
};

}  // namespace kq
