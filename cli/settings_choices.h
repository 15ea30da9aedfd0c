#pragma once
// Command-line words for the settings commands: the options that take one of
// the words of settings/model/option_words.h, MAC and IPv4 addresses, and
// code-page values. Shared by the commands that set a printer's network
// parameters.

#include <CLI/CLI.hpp>

#include <array>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/model/choice.h"
#include "settings/model/option_words.h"

namespace kq::cli {

// Words and the choices they stand for, in the page's order: help and error
// texts list them in that order.
template <typename T>
struct Tokens : std::vector<std::pair<std::string, T>> {
    using std::vector<std::pair<std::string, T>>::vector;
    const T* find(std::string_view word) const {
        for (const auto& [w, value] : *this)
            if (w == word) return &value;
        return nullptr;
    }
};

CLI::Validator macAddress();
CLI::Validator ipv4Address();
CLI::Validator codePageValue();

// The words of the entries `list` offers, in the words' order.
template <typename T, std::size_t N, std::size_t M>
Tokens<T> tokensOf(const OptionWords<T, N>& words, const std::array<Choice<T>, M>& list) {
    Tokens<T> tokens;
    for (const auto& [value, word] : words)
        if (choicePosition(list, value) >= 0) tokens.emplace_back(std::string{word}, value);
    return tokens;
}

// Every word of `words`.
template <typename T, std::size_t N>
Tokens<T> tokensOf(const OptionWords<T, N>& words) {
    Tokens<T> tokens;
    for (const auto& [value, word] : words) tokens.emplace_back(std::string{word}, value);
    return tokens;
}

std::string tokenList(const auto& tokens) {
    std::string list;
    for (const auto& [word, value] : tokens) list += (list.empty() ? "" : "|") + word;
    return list;
}

// An option or positional argument that takes one of `tokens` (case ignored)
// into `value`; anything else is a usage error naming the accepted words.
template <typename T>
CLI::Option* addTokenOption(CLI::App& app, const std::string& name, T& value, Tokens<T> tokens,
                            const std::string& description) {
    auto shared = std::make_shared<const Tokens<T>>(std::move(tokens));
    const auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    return app
        .add_option_function<std::string>(
            name, [&value, shared, lower](const std::string& text) { value = *shared->find(lower(text)); },
            description)
        ->check(CLI::Validator(
            [shared, lower](std::string& text) -> std::string {
                return shared->find(lower(text)) ? std::string{}
                                                 : text + " is not one of " + tokenList(*shared);
            },
            tokenList(*shared)));
}

}  // namespace kq::cli
