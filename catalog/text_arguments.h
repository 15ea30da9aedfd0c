#pragma once
// Catalog texts with places for values ("Join the group %1"), so that a
// translation can put the value where its language wants it.

#include <initializer_list>
#include <string>
#include <string_view>

#include "catalog/catalog.h"

namespace kq {

// Replaces %1 to %9 by the arguments; a place without an argument, and any
// other %, stay as they are.
inline std::string fillArguments(std::string_view pattern,
                                 std::initializer_list<std::string_view> arguments) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (pattern[i] == '%' && next >= '1' && next <= '9') {
            const auto index = static_cast<std::size_t>(next - '1');
            if (index < arguments.size()) {
                out += *(arguments.begin() + index);
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

// The text of `id` with its places filled.
inline std::string text(MessageId id, std::initializer_list<std::string_view> arguments) {
    return fillArguments(text(id), arguments);
}

}  // namespace kq
