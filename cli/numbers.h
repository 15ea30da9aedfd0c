#pragma once
// Numbers on kqtool's command line, read by parseNumber(): checks, and
// options that hold one.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

#include "settings/model/number_word.h"

namespace kq::cli {

// Rewrites a number written 0x.. as its decimal digits and leaves any other
// text as typed, so a free-text number field still gets the page's own check
// and message.
CLI::Validator hexAsDecimal();

// Checks that an argument is a number within [min, max] (a usage error if not).
CLI::Validator numberIn(std::uint64_t min, std::uint64_t max);

// An option holding a number within [min, max], stored into `value`.
template <typename T>
CLI::Option* addNumberOption(CLI::App& app, const std::string& name, T& value, const std::string& description,
                             std::uint64_t min, std::uint64_t max) {
    return app
        .add_option_function<std::string>(
            name, [&value](const std::string& text) { value = static_cast<T>(*parseNumber(text)); },
            description)
        ->check(numberIn(min, max))
        ->type_name("NUMBER");
}

}  // namespace kq::cli
