/*
 * Builds controls through makeControl, so each gets an object name and, where it shows text, a
 * catalog caption from uiText. Combo boxes and number fields are sized to their content. Once a
 * page is laid out, linkLabels walks its layouts and those of its group boxes, making each label
 * the buddy of the input field placed after it. Because link copies the field's tooltip to the
 * label at that moment, tooltips set later do not reach the label.
 */
#include "widgets/page_widgets.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include "widgets/ip_address_edit.h"
#include "widgets/page_helpers.h"

namespace kq {

QLabel* makeLabel(QWidget* parent, const QString& objectName, std::string_view id, const char* layoutText) {
    return makeFixedLabel(parent, objectName, uiText(id, layoutText));
}

QLabel* makeFixedLabel(QWidget* parent, const QString& objectName, const QString& text) {
    return makeControl<QLabel>(parent, objectName, text);
}

QPushButton* makeButton(QWidget* parent, const QString& objectName, std::string_view id,
                        const char* layoutText) {
    auto* button = makeControl<QPushButton>(parent, objectName, uiText(id, layoutText));
    // A focused button does not become the dialog's default button.
    button->setAutoDefault(false);
    return button;
}

QComboBox* makeCombo(QWidget* parent, const QString& objectName, const QStringList& entries,
                     int defaultIndex) {
    auto* combo = makeControl<QComboBox>(parent, objectName);
    combo->setEditable(false);
    combo->addItems(entries);
    // The entries are added before the size is fixed, so the width covers the widest of them.
    combo->setCurrentIndex(defaultIndex);
    fitToEntries(*combo);
    return combo;
}

void fitToEntries(QComboBox& combo) {
    // The minimum is the size hint at this moment; entries added later count only when this runs
    // again.
    combo.setMinimumWidth(combo.sizeHint().width());
}

QLineEdit* makeEdit(QWidget* parent, const QString& objectName, const QString& text) {
    return makeControl<QLineEdit>(parent, objectName, text);
}

void fitToDigits(QLineEdit& edit, int digits) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    // Measures one digit more than asked: three digits measure "0000".
    const QSize text(edit.fontMetrics().horizontalAdvance(QString(digits + 1, u'0')),
                     edit.fontMetrics().height());
    // The style adds the frame and margins around that text; only the width is fixed, the height
    // stays free.
    edit.setFixedWidth(edit.style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, &edit).width());
}

QRadioButton* makeRadio(QWidget* parent, const QString& objectName, std::string_view id,
                        const char* layoutText) {
    // An empty id shows the layout text as it stands, without a lookup.
    return makeControl<QRadioButton>(parent, objectName,
                                     id.empty() ? QString::fromUtf8(layoutText) : uiText(id, layoutText));
}

QCheckBox* makeCheck(QWidget* parent, const QString& objectName, std::string_view id, const char* layoutText,
                     bool checked) {
    auto* check = makeControl<QCheckBox>(parent, objectName, uiText(id, layoutText));
    check->setChecked(checked);
    return check;
}

namespace {

// The first widget of a layout item, looking into nested layouts.
QWidget* firstWidget(QLayoutItem* item) {
    // Depth-first in item order: for a row holding a field and then its unit, this gives the
    // field.
    if (item == nullptr) return nullptr;
    if (QWidget* widget = item->widget()) return widget;
    if (QLayout* layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i)
            if (QWidget* widget = firstWidget(layout->itemAt(i))) return widget;
    }
    return nullptr;
}

// Only these count as fields; a label followed by a button, check box or another label gets no
// buddy.
bool takesInput(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const IpAddressEdit*>(widget);
}

void link(QLayoutItem* labelItem, QLayoutItem* next) {
    auto* label = labelItem ? qobject_cast<QLabel*>(labelItem->widget()) : nullptr;
    QWidget* field = firstWidget(next);
    // A missing item, a widget that is no label, or no input field after it leaves everything as
    // it was.
    if (!label || !takesInput(field)) return;
    // A label only focuses a buddy that takes focus itself: an address
    // field's first part does, the field around the parts does not.
    auto* address = qobject_cast<IpAddressEdit*>(field);
    label->setBuddy(address ? address->part(0) : field);
    // Pointing at the label explains the field too.
    if (label->toolTip().isEmpty()) label->setToolTip(field->toolTip());
}

void linkLabelsIn(QLayout& layout) {
    if (auto* grid = qobject_cast<QGridLayout*>(&layout)) {
        // Each cell is paired with the one to its right in the same row; empty cells give null
        // items, which link ignores.
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int column = 0; column + 1 < grid->columnCount(); ++column)
                link(grid->itemAtPosition(row, column), grid->itemAtPosition(row, column + 1));
    } else if (qobject_cast<QBoxLayout*>(&layout)) {
        // Each item is paired with the next, whether the box runs across or down.
        for (int i = 0; i + 1 < layout.count(); ++i) link(layout.itemAt(i), layout.itemAt(i + 1));
    }
    // Nested layouts are walked as well, so labels inside a sub-row find their fields there too;
    // an outer pass reaches into a nested layout only through firstWidget.
    for (int i = 0; i < layout.count(); ++i)
        if (QLayout* nested = layout.itemAt(i)->layout()) linkLabelsIn(*nested);
}

}  // namespace

void linkLabels(QWidget& page) {
    if (page.layout()) linkLabelsIn(*page.layout());
    // A group box's layout is not an item of the page layout, so each group box is walked on its
    // own.
    for (QGroupBox* frame : page.findChildren<QGroupBox*>())
        if (frame->layout()) linkLabelsIn(*frame->layout());
}

QGroupBox* makeFrame(QWidget* parent, const QString& objectName, const QString& caption) {
    auto* frame = makeControl<QGroupBox>(parent, objectName);
    frame->setTitle(caption);
    return frame;
}

}  // namespace kq
