#pragma once
// Ctrl+Tab / Ctrl+PgDn go to the next tab, Ctrl+Shift+Tab / Ctrl+PgUp to the
// previous one, wrapping around, wherever the focus is in the window: a
// drop-down list with the focus would otherwise take Ctrl+PgUp/PgDn as a
// change of its value.

class QTabWidget;

namespace kq {

void addTabSwitchKeys(QTabWidget& tabs);

}  // namespace kq
