// The 2D barcode page as a command: barcode-2d.

#include <memory>

#include "cli/commands.h"
#include "cli/settings_choices.h"
#include "settings/model/barcode2d_commands.h"

namespace kq::cli {

// The input lives in a shared pointer held by the callback, so CLI11 can write the parsed word
// into it after this function returns; the required state word picks the choice passed to
// buildBarcode2d.
void registerBarcode2dCommands(CLI::App& app, CommandContext& context) {
    auto input = std::make_shared<Barcode2dInput>();
    auto* command = context.addCommand(app, "barcode-2d", "Switch 2D barcode support on or off",
                                       [input, &context] { return context.emit(buildBarcode2d(*input)); });
    addTokenOption(*command, "state", input->choice, tokensOf(kBarcode2dWords, kBarcode2dChoices),
                   "enable|disable")
        ->required();
}

}  // namespace kq::cli
