#pragma once
// What a settings page needs from the dialog that hosts it: a way to send a
// finished command (with "report" on) and a way to tell the operator why
// input was refused. The dialog sends off the UI thread; tests send
// synchronously into a recording channel.

#include <string>

#include "connection/model/bytes.h"
#include "connection/model/notifier.h"

namespace kq {

class CommandSender {
public:
    virtual ~CommandSender() = default;
    // Sends once, with success reporting on. Outcomes reach the notifier.
    // `setting` names what the bytes set, for the result's detail text on a
    // page with several "Set" buttons; empty when the page has one.
    virtual void sendCommand(Bytes bytes, std::string setting) = 0;
};

struct PageContext {
    CommandSender& sender;
    Notifier& notifier;
};

}  // namespace kq
