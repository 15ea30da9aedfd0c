/*
 * Sets tooltips and placeholders from catalog texts, and makes the labels that show a number
 * field's range or explain a page. rangeText formats the range that setRange and makeRangeHint
 * both show.
 */
#include "widgets/field_hints.h"

#include <QLabel>
#include <QLineEdit>
#include <string>

#include "catalog/text_arguments.h"
#include "widgets/page_helpers.h"

namespace kq {

void setHint(QWidget& control, std::string_view id) {
    control.setToolTip(uiText(id));
}

QString rangeText(long low, long high) {
    // The bounds go to the catalog text as arguments, low first, then high.
    return QString::fromStdString(text("PO_GSTR_HINT_RANGE", {std::to_string(low), std::to_string(high)}));
}

void setRange(QLineEdit& field, long low, long high) {
    const QString range = rangeText(low, high);
    field.setPlaceholderText(range);
    // An existing tooltip keeps its text and gets the range after it in parentheses; an empty one
    // becomes just the range.
    field.setToolTip(field.toolTip().isEmpty() ? range
                                               : field.toolTip() + QStringLiteral(" (") + range + u')');
}

QLabel* makeRangeHint(QWidget* parent, QLineEdit& field, long low, long high) {
    setRange(field, low, high);
    const QString range = rangeText(low, high);
    auto* label = new QLabel(range, parent);
    // Named after the field with "Range" appended, so it can be found from the field's object
    // name.
    label->setObjectName(field.objectName() + QStringLiteral("Range"));
    // A hint, not a setting: drawn like other secondary text.
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QLabel* makeExplanation(QWidget* parent, const QString& objectName, std::string_view id) {
    auto* label = new QLabel(uiText(id), parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    // Same secondary colour as the range hint.
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

}  // namespace kq
