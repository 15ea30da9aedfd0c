#pragma once
// Alt+letter for every button, check box, radio button and field label of a
// page or window, unique within it, in whatever language the texts are.
// Letters come from the text itself where it has a free one (word starts
// first); a text without a free Latin letter, such as a Chinese one, gets
// one appended in parentheses before its colon ("代码页(&C)："), as
// translated desktop programs do.

#include <QChar>
#include <QSet>
#include <QString>

class QWidget;

namespace kq {

// Call once `scope`'s controls and label buddies are complete. Texts that
// already carry a mnemonic keep it. Labels without a buddy get none: they
// have nothing to focus.
void assignMnemonics(QWidget& scope);

// The letter a text's mnemonic gives (upper case), or a null character.
QChar mnemonicOf(const QString& text);

// The letters the buttons and field labels in `scope` use.
QSet<QChar> mnemonicsIn(const QWidget& scope);

// Gives one button or field label a letter not in `taken` (unless it has
// one), and adds its letter to `taken`. A text without a free letter of its
// own gets `preferred` appended when that is free.
void assignMnemonic(QWidget& control, QSet<QChar>& taken, QChar preferred = {});

// The control in `scope` marked with `letter` takes another one, free in
// `scope` and not in `reserved`: the letter now belongs to a control beside
// the scope (a button row that stays beside every page).
void releaseMnemonic(QWidget& scope, QChar letter, const QSet<QChar>& reserved);

}  // namespace kq
