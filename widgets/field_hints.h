#pragma once
// Hints on the controls themselves, in the catalog's language: a tooltip that
// says what a setting changes on the printer, and the values a number field
// takes, shown beside it and as its placeholder.

#include <QString>
#include <string_view>

class QLabel;
class QLineEdit;
class QWidget;

namespace kq {

// The tooltip of `control` becomes the catalog's text for `id`. linkLabels()
// gives the control's label the same tooltip.
void setHint(QWidget& control, std::string_view id);

// "300–800" in the catalog's form for a range.
QString rangeText(long low, long high);

// The field shows its range as placeholder text while it is empty, and at
// the end of its tooltip (set the tooltip first).
void setRange(QLineEdit& field, long low, long high);

// setRange(), and a small label saying the range, to place after the field
// (and its unit) where the row has room.
QLabel* makeRangeHint(QWidget* parent, QLineEdit& field, long low, long high);

// The catalog's text for `id` as a wrapped note under a page's only row, so
// a one-setting page says what it does instead of standing empty.
QLabel* makeExplanation(QWidget* parent, const QString& objectName, std::string_view id);

}  // namespace kq
