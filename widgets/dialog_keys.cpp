/*
 * Handles Enter in a dialog: a focused push button is clicked, anywhere else the dialog is
 * accepted, and the return value tells the caller whether the key was used.
 */
#include "widgets/dialog_keys.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace kq {

bool handleDialogEnter(QDialog& dialog, const QKeyEvent& event) {
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    // Keypad Enter carries the keypad modifier, which is masked off, so Shift, Ctrl or Alt with
    // Enter is left unhandled.
    if (!enter || (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (auto* button = qobject_cast<QPushButton*>(dialog.focusWidget())) {
        // A disabled focused button still takes the key, so Enter then does nothing instead of
        // accepting.
        if (button->isEnabled()) button->click();
    } else {
        dialog.accept();
    }
    return true;
}

}  // namespace kq
