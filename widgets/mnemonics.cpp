#include "widgets/mnemonics.h"

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>
#include <algorithm>

namespace kq {
namespace {

bool isMnemonicCandidate(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

// Position of the letter to mark in `text`: the first free word start, else
// the first free letter or digit; -1 when none is free.
qsizetype freeLetterIn(const QString& text, const QSet<QChar>& taken) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
        if (wordStart && isMnemonicCandidate(text[i]) && !taken.contains(text[i].toUpper())) return i;
    }
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isMnemonicCandidate(text[i]) && !taken.contains(text[i].toUpper())) return i;
    return -1;
}

// `copy`: the same text stands on several controls of the scope (the "Set"
// buttons of a page's rows) and this is the copy-th of them from the top,
// counted from 1; 0 for a text of its own. An appended mark then tells
// which one it is (Set(1), Set(2)) instead of taking an arbitrary letter.
QString withMnemonic(const QString& text, QSet<QChar>& taken, int copy = 0, QChar preferred = {}) {
    if (const qsizetype at = freeLetterIn(text, taken); at >= 0) {
        taken.insert(text[at].toUpper());
        return text.left(at) + u'&' + text.mid(at);
    }
    QString order = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    if (copy > 0 && copy <= 9) order.prepend(QChar(u'0' + copy));
    if (!preferred.isNull()) order.prepend(preferred.toUpper());
    for (const QChar letter : order) {
        if (taken.contains(letter)) continue;
        taken.insert(letter);
        // Before a trailing colon, so the label still ends with it.
        qsizetype end = text.size();
        while (end > 0 && (text[end - 1] == u':' || text[end - 1] == u'\uFF1A' || text[end - 1].isSpace()))
            --end;
        return text.left(end) + QStringLiteral("(&") + letter + u')' + text.mid(end);
    }
    return text;  // more than 36 controls: the rest go without
}

// The text as it was before withMnemonic() marked it.
QString withoutMnemonic(const QString& text) {
    static const QRegularExpression appended(QStringLiteral("\\(&[^&]\\)"));
    if (text.contains(appended)) return QString(text).remove(appended);
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') return text.left(i) + text.mid(i + 1);
        ++i;
    }
    return text;
}

QString textOf(const QWidget& widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
    return {};
}

void setTextOf(QWidget& widget, const QString& text) {
    if (auto* button = qobject_cast<QAbstractButton*>(&widget))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(&widget))
        label->setText(text);
}

bool takesMnemonic(const QWidget& widget) {
    if (qobject_cast<const QAbstractButton*>(&widget)) return !textOf(widget).isEmpty();
    const auto* label = qobject_cast<const QLabel*>(&widget);
    return label && label->buddy() && !label->text().isEmpty();
}

// Field labels choose first, then check boxes and radio buttons, then push
// buttons: several "Set" buttons on one page share a text and would take
// the letters the labels need.
int choosingOrder(const QWidget& widget) {
    if (qobject_cast<const QLabel*>(&widget)) return 0;
    if (qobject_cast<const QPushButton*>(&widget)) return 2;
    return 1;
}

}  // namespace

QChar mnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') return text[i + 1].toUpper();
        ++i;  // "&&" is a literal ampersand
    }
    return {};
}

QSet<QChar> mnemonicsIn(const QWidget& scope) {
    QSet<QChar> taken;
    for (const QWidget* widget : scope.findChildren<QWidget*>())
        if (takesMnemonic(*widget))
            if (const QChar letter = mnemonicOf(textOf(*widget)); !letter.isNull()) taken.insert(letter);
    return taken;
}

void assignMnemonic(QWidget& control, QSet<QChar>& taken, QChar preferred) {
    if (!takesMnemonic(control)) return;
    if (const QChar letter = mnemonicOf(textOf(control)); !letter.isNull()) {
        taken.insert(letter);
        return;
    }
    setTextOf(control, withMnemonic(textOf(control), taken, 0, preferred));
}

void releaseMnemonic(QWidget& scope, QChar letter, const QSet<QChar>& reserved) {
    for (QWidget* control : scope.findChildren<QWidget*>()) {
        if (!takesMnemonic(*control) || mnemonicOf(textOf(*control)) != letter.toUpper()) continue;
        QSet<QChar> taken = mnemonicsIn(scope);
        taken.unite(reserved);
        setTextOf(*control, withMnemonic(withoutMnemonic(textOf(*control)), taken));
    }
}

void assignMnemonics(QWidget& scope) {
    QList<QWidget*> controls;
    for (QWidget* widget : scope.findChildren<QWidget*>())
        if (takesMnemonic(*widget)) controls << widget;
    std::ranges::stable_sort(controls, {}, [](const QWidget* w) { return choosingOrder(*w); });

    QSet<QChar> taken;
    QHash<QString, int> copies;
    for (const QWidget* control : controls) {
        if (const QChar letter = mnemonicOf(textOf(*control)); !letter.isNull()) taken.insert(letter);
        ++copies[textOf(*control)];
    }
    QHash<QString, int> seen;
    for (QWidget* control : controls) {
        const QString text = textOf(*control);
        const int copy = copies.value(text) > 1 ? ++seen[text] : 0;
        if (mnemonicOf(text).isNull()) setTextOf(*control, withMnemonic(text, taken, copy));
    }
}

}  // namespace kq
