#pragma once
// Drop-down lists filled from a table of choices (entries with a `name` to
// show and a `value` to carry, as the command builders' Choice<T>): the list
// shows the names in table order and the page reads back the chosen value,
// so a page never repeats a table or its order. The kit takes any such entry
// type, so it needs nothing of the features that define the tables.

#include <QComboBox>
#include <QString>
#include <array>
#include <cstddef>

#include "widgets/page_helpers.h"

namespace kq {

// Fills `box` with the names of `choices` and selects the first entry that
// carries `initial` (the first entry when the table does not hold it).
template <typename Entry, std::size_t N>
void fillChoices(QComboBox& box, const std::array<Entry, N>& choices, const decltype(Entry::value)& initial) {
    box.clear();
    int position = -1;
    for (std::size_t i = 0; i < N; ++i) {
        const auto& name = choices[i].name;
        box.addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        if (position < 0 && choices[i].value == initial) position = static_cast<int>(i);
    }
    box.setCurrentIndex(position < 0 ? 0 : position);
}

// The value of the selected entry; `fallback` when nothing is selected.
template <typename Entry, std::size_t N>
decltype(Entry::value) chosenValue(const QComboBox& box, const std::array<Entry, N>& choices,
                                   const decltype(Entry::value)& fallback) {
    const int position = comboIndex(box);
    if (position < 0 || static_cast<std::size_t>(position) >= N) return fallback;
    return choices[static_cast<std::size_t>(position)].value;
}

}  // namespace kq
