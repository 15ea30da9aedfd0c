#pragma once
// Window layouts are drawn in dialog units: a quarter of the font's average
// character width across, an eighth of its height down. Converting through
// the widget's own font keeps the proportions at any font size, language or
// scale factor.

#include <QRect>
#include <QSize>

class QWidget;

namespace kq {

QSize dluSize(const QWidget& widget, int width, int height);
QRect dluRect(const QWidget& widget, int x, int y, int width, int height);

// Places `child` at a rectangle given in its parent's dialog units, never
// narrower or lower than the child needs for its text.
void placeInDlu(QWidget& child, int x, int y, int width, int height);

}  // namespace kq
