#include "widgets/tab_keys.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>

namespace kq {
namespace {

// The page's first control that Tab would reach.
QWidget* firstControl(QWidget& page) {
    for (QWidget* w = page.nextInFocusChain(); w != &page && page.isAncestorOf(w); w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(&page)) return w;
    return nullptr;
}

void switchBy(QTabWidget& tabs, int step) {
    const int count = tabs.count();
    if (count == 0) return;
    QWidget* old = tabs.currentWidget();
    const bool inPage = old && old->isAncestorOf(QApplication::focusWidget());
    tabs.setCurrentIndex((tabs.currentIndex() + step + count) % count);
    // From a control of the old page the focus follows into the new page
    // instead of staying on a hidden control; on the tab row it stays there.
    if (QWidget* page = tabs.currentWidget(); page && inPage)
        if (QWidget* control = firstControl(*page)) control->setFocus(Qt::TabFocusReason);
}

void addKey(QTabWidget& tabs, const QKeySequence& key, int step) {
    // Window-wide, so the key reaches the tabs before the focused control sees it.
    auto* shortcut = new QShortcut(key, tabs.window());
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &tabs, [&tabs, step] { switchBy(tabs, step); });
}

}  // namespace

void addTabSwitchKeys(QTabWidget& tabs) {
    addKey(tabs, QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
    addKey(tabs, QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
    addKey(tabs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
    addKey(tabs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1);
    addKey(tabs, QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);
}

}  // namespace kq
