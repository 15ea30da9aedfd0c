#pragma once
// Drop-down lists filled from a choice table (settings/choice.h): the list
// shows the names in table order and the page reads back the chosen value,
// so a page never repeats a table or its order.

#include <QComboBox>
#include <QString>
#include <array>
#include <cstddef>

#include "settings/choice.h"
#include "settings/page_helpers.h"

namespace kq {

// Fills `box` with the names of `choices` and selects `initial` (the first
// entry when the table does not hold it).
template <typename T, std::size_t N>
void fillChoices(QComboBox& box, const std::array<Choice<T>, N>& choices, T initial) {
    box.clear();
    for (const auto& choice : choices)
        box.addItem(QString::fromUtf8(choice.name.data(), static_cast<qsizetype>(choice.name.size())));
    const int position = choicePosition(choices, initial);
    box.setCurrentIndex(position < 0 ? 0 : position);
}

// The value of the selected entry; `fallback` when nothing is selected.
template <typename T, std::size_t N>
T chosenValue(const QComboBox& box, const std::array<Choice<T>, N>& choices, T fallback) {
    const int position = ComboIndex(box);
    if (position < 0 || static_cast<std::size_t>(position) >= N) return fallback;
    return choices[static_cast<std::size_t>(position)].value;
}

}  // namespace kq
