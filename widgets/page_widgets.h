#pragma once
// The control makers every window is built with, so each names its widgets
// the same way (tests find them by object name) and takes its label texts
// from the catalog the same way.

#include <QComboBox>
#include <QString>
#include <QStringList>
#include <array>
#include <string_view>

#include "widgets/choice_combo.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kq {

// Any control, named for lookup, with `text` set when the control shows one.
template <class Widget>
Widget* makeControl(QWidget* parent, const QString& objectName, const QString& text = {}) {
    auto* widget = new Widget(parent);
    widget->setObjectName(objectName);
    if constexpr (requires { widget->setText(text); }) widget->setText(text);
    return widget;
}

// A label showing the catalog's text for `id`, else `layoutText`.
QLabel* makeLabel(QWidget* parent, const QString& objectName, std::string_view id, const char* layoutText);

// A label whose text is fixed by the layout (units, texts never looked up).
QLabel* makeFixedLabel(QWidget* parent, const QString& objectName, const QString& text);

// A push button captioned from the catalog ("Set" when no id is given).
QPushButton* makeButton(QWidget* parent, const QString& objectName, std::string_view id = "PO_GSTR_SET",
                        const char* layoutText = "Set");

// A drop-down list without free text, unsorted, with `defaultIndex` selected.
QComboBox* makeCombo(QWidget* parent, const QString& objectName, const QStringList& entries,
                     int defaultIndex = 0);

// Keeps every entry readable however tight the row is.
void fitToEntries(QComboBox& combo);

QLineEdit* makeEdit(QWidget* parent, const QString& objectName, const QString& text = {});

// A number field as wide as `digits` digits (and its frame), so a short
// number does not stretch across the page.
void fitToDigits(QLineEdit& edit, int digits);

QRadioButton* makeRadio(QWidget* parent, const QString& objectName, std::string_view id,
                        const char* layoutText);

// Makes every label the buddy of the input field or list laid out right after
// it (next column of a grid, next item of a row), so assistive technology
// names the field after its label. Call once the page's layouts are complete.
void linkLabels(QWidget& page);

QCheckBox* makeCheck(QWidget* parent, const QString& objectName, std::string_view id, const char* layoutText,
                     bool checked);

QGroupBox* makeFrame(QWidget* parent, const QString& objectName, const QString& caption = {});

// A drop-down list filled from a builder's table of choices, in table order,
// with the entry carrying `defaultValue` selected.
template <typename Entry, std::size_t N>
QComboBox* makeChoiceCombo(QWidget* parent, const QString& objectName, const std::array<Entry, N>& choices,
                           const decltype(Entry::value)& defaultValue) {
    QComboBox* combo = makeCombo(parent, objectName, QStringList{});
    fillChoices(*combo, choices, defaultValue);
    fitToEntries(*combo);
    return combo;
}

}  // namespace kq
