#pragma once
// Drop-down lists as command-line choices: the list's names (optionally without
// a common prefix such as "Font-") map to the list's values, ignoring case.

#include <CLI/CLI.hpp>

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "settings/choice.h"

namespace kq::cli {

template <typename T, std::size_t N>
std::map<std::string, T> choiceNames(const std::array<Choice<T>, N>& choices,
                                     std::string_view dropPrefix = {}) {
    std::map<std::string, T> names;
    for (const auto& choice : choices) {
        std::string_view name = choice.name;
        if (name.starts_with(dropPrefix)) name.remove_prefix(dropPrefix.size());
        names.emplace(std::string{name}, choice.value);
    }
    return names;
}

// An option that takes one of `names` (case ignored) into `value`.
template <typename T>
CLI::Option* addChoiceOption(CLI::App& app, const std::string& name, T& value,
                             const std::map<std::string, T>& names, const std::string& description) {
    return app.add_option(name, value, description)
        ->transform(CLI::CheckedTransformer(names, CLI::ignore_case));
}

}  // namespace kq::cli
