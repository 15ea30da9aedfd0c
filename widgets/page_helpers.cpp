/*
 * Thin readers for the controls a page reads, catalog lookup for label texts, and the stripping of
 * a label or button text down to the bare setting name.
 */
#include "widgets/page_helpers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include "catalog/catalog.h"

namespace kq {

int comboIndex(const QComboBox& box) {
    return box.currentIndex();
}

bool isChecked(const QAbstractButton& button) {
    return button.isChecked();
}

std::string readText(const QLineEdit& edit, int capacity) {
    const QString text = edit.text();
    // Keeps capacity - 1 UTF-16 units: capacity 4 turns "ABCDEF" into "ABC"; a capacity of 0 or
    // less gives an empty string.
    return text.left(capacity > 0 ? capacity - 1 : 0).toStdString();
}

QString uiText(std::string_view id, const char* layoutText) {
    return QString::fromStdString(lookupText(id, layoutText));
}

QString settingName(const QWidget& labelOrButton) {
    QString name;
    if (const auto* label = qobject_cast<const QLabel*>(&labelOrButton))
        name = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&labelOrButton))
        name = button->text();
    // A mnemonic appended for a language without Latin letters: "代码页(&C):".
    static const QRegularExpression appendedMnemonic(QStringLiteral("\\s*\\(&.\\)"));
    // The appended form goes first, with any blank before it; the ampersand removal alone would
    // leave "(C)" behind.
    name.remove(appendedMnemonic);
    // Drops each single marker; in "&&" only the second ampersand matches, so one literal "&"
    // stays.
    name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    name = name.trimmed();
    while (name.endsWith(u':') || name.endsWith(u'\uFF1A')) name.chop(1);
    return name.trimmed();
}

}  // namespace kq
