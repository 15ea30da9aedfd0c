// The base page as commands: base and self-test. Each command reads its
// options into the page's input, builds the command with the page's builder
// and emits it.

#include <memory>

#include "cli/commands.h"
#include "cli/numbers.h"
#include "cli/settings_choices.h"
#include "settings/model/base_commands.h"
#include "settings/model/code_pages.h"

namespace kq::cli {
namespace {

// The buzzer, drawer and cutter are switched on unless the matching --no- flag is given; the flags
// land in their own shared booleans and are inverted into the input only when the command runs.
void registerBase(CLI::App& app, CommandContext& context) {
    auto input = std::make_shared<BaseSettingsInput>();
    auto noBuzzer = std::make_shared<bool>(false);
    auto noDrawer = std::make_shared<bool>(false);
    auto noCutter = std::make_shared<bool>(false);
    auto* base = context.addCommand(app, "base", "Set code page, serial speed, font, density and the rest",
                                    [=, &context] {
                                        // A copy, so the inverted flags are set on this run's
                                        // input and the parsed shared input is left as CLI11
                                        // filled it.
                                        BaseSettingsInput in = *input;
                                        in.buzzer = !*noBuzzer;
                                        in.drawer = !*noDrawer;
                                        in.cutter = !*noCutter;
                                        return context.emit(buildBaseSettings(in));
                                    });
    addTokenOption(*base, "--baud", input->baudRate, tokensOf(kBaudRateWords, kBaudRates),
                   "Serial speed (19200)");
    addTokenOption(*base, "--parity", input->parity, tokensOf(kParityWords, kParities),
                   "none|odd|even (none)");
    addTokenOption(*base, "--font", input->font, tokensOf(kFontWords, kFonts), "A|B|C (A)");
    addTokenOption(*base, "--density", input->density, tokensOf(kDensityWords, kDensities),
                   "normal|dark (normal)");
    addTokenOption(*base, "--chars", input->charsPerLine, tokensOf(kCharsPerLineWords, kCharsPerLine),
                   "Characters per line, 48|40 (48)");
    // The value must lie in 0 to 0xFF and also be one of the listed code pages, checked by
    // codePageValue.
    addNumberOption(*base, "--code-page", input->codePage, "One of the code-page values (0xFF)", 0, 0xFF)
        ->check(codePageValue())
        ->type_name("VALUE");
    base->add_flag("--no-buzzer", *noBuzzer, "Turn the buzzer off");
    base->add_flag("--no-drawer", *noDrawer, "Turn the cash drawer off");
    base->add_flag("--no-cutter", *noCutter, "Turn the cutter off");
    base->add_flag("--buzzer-after-print", input->buzzerAfterPrint, "Sound the buzzer after printing");
    base->add_flag("--auto-reprint", input->autoReprint, "Reprint the last receipt automatically");
}

}  // namespace

// self-test takes no options and emits the fixed command from buildSelfTest.
void registerBaseCommands(CLI::App& app, CommandContext& context) {
    registerBase(app, context);
    context.addCommand(app, "self-test", "Print the self-test page",
                       [&context] { return context.emit(buildSelfTest()); });
}

}  // namespace kq::cli
