/*
 * Builds the CLI11 validators for numeric arguments: one rewrites 0x-prefixed text as decimal, the
 * other checks a range. Both read numbers through parseNumber.
 */
#include "cli/numbers.h"

namespace kq::cli {

CLI::Validator hexAsDecimal() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (text.starts_with("0x") || text.starts_with("0X"))
                if (const auto value = parseNumber(text)) text = std::to_string(*value);
            return {};
        },
        "");
}

CLI::Validator numberIn(std::uint64_t min, std::uint64_t max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            const auto value = parseNumber(text);
            if (!value) return "not a number (decimal, or hexadecimal as 0x..): " + text;
            if (*value < min || *value > max)
                return text + " is not in " + std::to_string(min) + ".." + std::to_string(max);
            return {};
        },
        "");
}

}  // namespace kq::cli
