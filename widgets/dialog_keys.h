#pragma once
// Enter in our dialogs works as in any desktop dialog: it presses the push
// button that has the focus, and anywhere else it confirms (closes with OK).

class QDialog;
class QKeyEvent;

namespace kq {

// True when the key was Enter and has been handled.
bool handleDialogEnter(QDialog& dialog, const QKeyEvent& event);

}  // namespace kq
