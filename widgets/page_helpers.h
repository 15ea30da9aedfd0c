#pragma once
// The helpers every settings page reads its controls with.

#include <QString>
#include <string>
#include <string_view>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;

namespace kq {

// Zero-based position of the selected entry, -1 when none is selected.
int comboIndex(const QComboBox& box);

// True when the check box or radio button is checked.
bool isChecked(const QAbstractButton& button);

// The field's text as UTF-8, at most capacity - 1 characters, as the pages
// read their fields.
std::string readText(const QLineEdit& edit, int capacity = 260);

// A label's text: the catalog's text for `id`, else the layout text.
QString uiText(std::string_view id, const char* layoutText = "");

// What a label or button names, for sentences: without its mnemonic marker,
// its trailing colon and blanks ("&Duplex Mode:" -> "Duplex Mode").
QString settingName(const QWidget& labelOrButton);

}  // namespace kq
