/*
 * Small factories that each create a named Qt control as a child of the given parent, so the
 * parent's widget tree owns and deletes it. Captions are looked up by text id through uiText,
 * which also receives the layout text. Combo lists are given a minimum width from their size hint
 * once their entries are in place.
 */
#include "settings/page_widgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "settings/page_helpers.h"

namespace kq {

QLabel* makeLabel(QWidget* parent, const QString& objectName, std::string_view id, const char* layoutText) {
    return makeFixedLabel(parent, objectName, uiText(id, layoutText));
}

QLabel* makeFixedLabel(QWidget* parent, const QString& objectName, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& objectName, std::string_view id,
                        const char* layoutText) {
    auto* button = new QPushButton(uiText(id, layoutText), parent);
    button->setObjectName(objectName);
    // With auto-default off, the button does not become the dialog's default button when it has
    // focus, so Enter does not press it.
    button->setAutoDefault(false);
    return button;
}

QComboBox* makeCombo(QWidget* parent, const QString& objectName, const QStringList& entries,
                     int defaultIndex) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    combo->setEditable(false);
    combo->addItems(entries);
    // The index is set after addItems so that it refers to an entry that already exists.
    combo->setCurrentIndex(defaultIndex);
    fitToEntries(*combo);
    return combo;
}

void fitToEntries(QComboBox& combo) {
    // The size hint depends on the entries, so this must run after they are added; run on an empty
    // list, it would give the list only its minimum width.
    combo.setMinimumWidth(combo.sizeHint().width());
}

QLineEdit* makeEdit(QWidget* parent, const QString& objectName, const QString& text) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(objectName);
    return edit;
}

QRadioButton* makeRadio(QWidget* parent, const QString& objectName, std::string_view id,
                        const char* layoutText) {
    // An empty id skips the lookup and shows the layout text unchanged, for captions that have no
    // text id.
    auto* radio =
        new QRadioButton(id.empty() ? QString::fromUtf8(layoutText) : uiText(id, layoutText), parent);
    radio->setObjectName(objectName);
    return radio;
}

QGroupBox* makeFrame(QWidget* parent, const QString& objectName, const QString& caption) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(objectName);
    return frame;
}

}  // namespace kq
