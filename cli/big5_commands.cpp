// The BIG5 page as commands, one per row: emulation, language, speed,
// barcode-ratio, paper-width, auto-reprint.

#include <memory>

#include "cli/commands.h"
#include "cli/settings_choices.h"
#include "settings/model/big5_commands.h"

namespace kq::cli {
namespace {

// One BIG5 row: a command with one required word.
template <typename T>
void registerBig5Row(CLI::App& app, CommandContext& context, const std::string& name,
                     const std::string& description, Tokens<T> tokens, BuildResult (*build)(T)) {
    // The parsed word lands in a shared value kept alive by the callback, which passes it to this
    // row's builder when the command runs.
    auto value = std::make_shared<T>();
    auto* command = context.addCommand(app, name, description,
                                       [value, build, &context] { return context.emit(build(*value)); });
    // The help word list is made before the tokens are moved into addTokenOption, so that step has
    // to come first.
    const std::string words = tokenList(tokens);
    addTokenOption(*command, "value", *value, std::move(tokens), words)->required();
}

}  // namespace

// Each row is one command with one required word; the explicit type argument fixes the value type
// that both the tokens and the builder function use.
void registerBig5Commands(CLI::App& app, CommandContext& context) {
    registerBig5Row<Emulation>(app, context, "emulation", "Set the command emulation",
                               tokensOf(kEmulationWords, kEmulations), buildEmulation);
    registerBig5Row<CharacterSet>(app, context, "language", "Set the Chinese character set",
                                  tokensOf(kCharacterSetWords, kCharacterSets), buildCharacterSet);
    registerBig5Row<PrintSpeed>(app, context, "speed", "Set the print speed in mm/s",
                                tokensOf(kPrintSpeedWords, kPrintSpeeds), buildPrintSpeed);
    registerBig5Row<BarcodeRatio>(app, context, "barcode-ratio", "Set the barcode bar ratio",
                                  tokensOf(kBarcodeRatioWords, kBarcodeRatios), buildBarcodeRatio);
    registerBig5Row<PaperWidth>(app, context, "paper-width", "Set the paper width in mm",
                                tokensOf(kPaperWidthWords, kPaperWidths), buildPaperWidth);
    registerBig5Row<AutoReprintMode>(app, context, "auto-reprint", "Switch the automatic reprint mode",
                                     tokensOf(kAutoReprintModeWords, kAutoReprintModes),
                                     buildAutoReprintMode);
}

}  // namespace kq::cli
