/*
 * Moves the focus back to a field, to the first part for an address field, and selects a line
 * edit's text so typing replaces it.
 */
#include "widgets/refused_field.h"

#include <QLineEdit>

#include "widgets/ip_address_edit.h"

namespace kq {

void focusRefusedField(QWidget& field) {
    QWidget* target = &field;
    if (auto* address = qobject_cast<IpAddressEdit*>(&field)) target = address->part(0);
    target->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->selectAll();
}

}  // namespace kq
