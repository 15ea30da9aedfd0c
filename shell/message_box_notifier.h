#pragma once
// Shows outcomes as message boxes with OK and Cancel, caption "ERROR" or
// "SUCCESS", the catalog text as text and the operating system's reason
// below it. Owned by the active window. Callable from any thread: a call off
// the UI thread waits until the box has been answered on the UI thread.

#include "connection/model/notifier.h"

namespace kq {

class MessageBoxNotifier : public Notifier {
public:
    void show(const Notice& notice) override;
};

}  // namespace kq
