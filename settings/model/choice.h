#pragma once
// One entry of a drop-down list: what the page shows and what the command
// carries. The pages fill their lists from these tables in order, and kqtool
// names its choices after them, so both send the same value for an entry.

#include <array>
#include <cstddef>
#include <string_view>

namespace kq {

template <typename T>
struct Choice {
    T value;
    std::string_view name;
};

// Position of `value` in `choices`, -1 when the list does not hold it.
template <typename T, std::size_t N>
constexpr int choicePosition(const std::array<Choice<T>, N>& choices, T value) {
    for (std::size_t i = 0; i < N; ++i)
        if (choices[i].value == value) return static_cast<int>(i);
    return -1;
}

}  // namespace kq
