#include "widgets/page_helpers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include "catalog/catalog.h"

namespace kq {

int comboIndex(const QComboBox& box) {
    return box.currentIndex();
}

bool isChecked(const QAbstractButton& button) {
    return button.isChecked();
}

std::string readText(const QLineEdit& edit, int capacity) {
    const QString text = edit.text();
    return text.left(capacity > 0 ? capacity - 1 : 0).toStdString();
}

QString uiText(std::string_view id, const char* layoutText) {
    return QString::fromStdString(lookupText(id, layoutText));
}

}  // namespace kq
