#pragma once
// After a refusal's message box, the operator lands back in the field that
// was refused, its text selected, ready to be typed over.

class QWidget;

namespace kq {

// Focuses `field` (for an address field: its first part) and selects its text.
void focusRefusedField(QWidget& field);

}  // namespace kq
