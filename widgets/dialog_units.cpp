/*
 * Converts dialog units to pixels through a widget's font metrics, and places a child at such a
 * rectangle, widened or heightened to its size hint.
 */
#include "widgets/dialog_units.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

namespace kq {
namespace {

// Rounds to the nearest pixel: 6 units at an average width of 7 give (42 + 2) / 4 = 11.
int scaled(int units, int base, int divisor) {
    return (units * base + divisor / 2) / divisor;
}

}  // namespace

QSize dluSize(const QWidget& widget, int width, int height) {
    const QFontMetrics metrics(widget.font());
    return {scaled(width, metrics.averageCharWidth(), 4), scaled(height, metrics.height(), 8)};
}

QRect dluRect(const QWidget& widget, int x, int y, int width, int height) {
    return {QPoint{dluSize(widget, x, y).width(), dluSize(widget, x, y).height()},
            dluSize(widget, width, height)};
}

void placeInDlu(QWidget& child, int x, int y, int width, int height) {
    // A widget without a parent measures with its own font.
    const QWidget& reference = child.parentWidget() ? *child.parentWidget() : child;
    QRect rect = dluRect(reference, x, y, width, height);
    // The size hint wins over a too-small rectangle, so a longer translation still fits.
    const QSize needed = child.sizeHint();
    rect.setWidth(std::max(rect.width(), needed.width()));
    rect.setHeight(std::max(rect.height(), needed.height()));
    child.setGeometry(rect);
}

}  // namespace kq
