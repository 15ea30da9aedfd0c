// The Set Printer pages as commands: each reads its options into the page's
// input, builds the command with the page's builder and emits it.

#include <memory>

#include "cli/choices.h"
#include "cli/commands.h"
#include "cli/numbers.h"
#include "settings/base_settings.h"
#include "settings/code_pages.h"

namespace kq::cli {
namespace {

// Accepts text that parseNumber reads, that is at most 0xFF, and that isCodePageValue accepts. The
// narrowing to uint8_t happens only after the range test, so 0x1FF cannot wrap into a valid value.
CLI::Validator codePageValue() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const auto value = parseNumber(text);
            if (value && *value <= 0xFF && isCodePageValue(static_cast<std::uint8_t>(*value))) return {};
            return text + " is not a code-page value (see kqtool code-pages)";
        },
        "VALUE");
}

void registerBase(CLI::App& app, CommandContext& context) {
    auto input = std::make_shared<BaseSettingsInput>();
    // The flags record the negatives as typed, and the callback turns them into positive settings.
    // An absent flag therefore leaves its feature on.
    auto noBuzzer = std::make_shared<bool>(false);
    auto noDrawer = std::make_shared<bool>(false);
    auto noCutter = std::make_shared<bool>(false);
    // The shared pointers are captured by copy, which keeps the input and flags alive after
    // registration returns.
    auto* base = context.addCommand(app, "base", "Set code page, serial speed, font, density and the rest", [=, &context] {
        // The parsed input is copied so that filling in buzzer, drawer and cutter leaves the
        // shared input as the options set it.
        BaseSettingsInput in = *input;
        in.buzzer = !*noBuzzer;
        in.drawer = !*noDrawer;
        in.cutter = !*noCutter;
        return context.emit(buildBaseSettings(in));
    });
    addChoiceOption(*base, "--baud", input->baudRate, choiceNames(kBaudRates), "Serial speed (19200)");
    addChoiceOption(*base, "--parity", input->parity, choiceNames(kParities), "none|odd|even (none)");
    addChoiceOption(*base, "--font", input->font, choiceNames(kFonts, "Font-"), "A|B|C (A)");
    addChoiceOption(*base, "--density", input->density, choiceNames(kDensities), "normal|dark (normal)");
    addChoiceOption(*base, "--chars", input->charsPerLine, choiceNames(kCharsPerLine), "Characters per line, 48|40 (48)");
    // The extra check refuses numbers that are in range but are not code-page values.
    addNumberOption(*base, "--code-page", input->codePage, "One of the code-page values (0xFF)", 0, 0xFF)
        ->check(codePageValue());
    base->add_flag("--no-buzzer", *noBuzzer, "Turn the buzzer off");
    base->add_flag("--no-drawer", *noDrawer, "Turn the cash drawer off");
    base->add_flag("--no-cutter", *noCutter, "Turn the cutter off");
    base->add_flag("--buzzer-after-print", input->buzzerAfterPrint, "Sound the buzzer after printing");
    base->add_flag("--auto-reprint", input->autoReprint, "Reprint the last receipt automatically");
}

}  // namespace

void registerSettingsCommands(CLI::App& app, CommandContext& context) {
    registerBase(app, context);
    // self-test takes no options and emits the builder's fixed command.
    context.addCommand(app, "self-test", "Print the self-test page", [&context] { return context.emit(buildSelfTest()); });
}

}  // namespace kq::cli
