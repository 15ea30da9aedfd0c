#include "cli/numbers.h"

#include <charconv>

namespace kq::cli {

std::optional<std::uint64_t> parseNumber(std::string_view text) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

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
