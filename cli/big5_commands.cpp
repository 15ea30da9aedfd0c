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
    auto value = std::make_shared<T>();
    auto* command = context.addCommand(app, name, description,
                                       [value, build, &context] { return context.emit(build(*value)); });
    const std::string words = tokenList(tokens);
    addTokenOption(*command, "value", *value, std::move(tokens), words)->required();
}

}  // namespace

void registerBig5Commands(CLI::App& app, CommandContext& context) {
    registerBig5Row<Emulation>(app, context, "emulation", "Set the command emulation",
                               {{"escpos", Emulation::EscPos}, {"star", Emulation::Star}}, buildEmulation);
    registerBig5Row<CharacterSet>(app, context, "language", "Set the Chinese character set",
                                  {{"gb18030", CharacterSet::Gb18030}, {"big5", CharacterSet::Big5}},
                                  buildCharacterSet);
    registerBig5Row<PrintSpeed>(app, context, "speed", "Set the print speed in mm/s",
                                {{"120", PrintSpeed::Mm120},
                                 {"160", PrintSpeed::Mm160},
                                 {"200", PrintSpeed::Mm200},
                                 {"250", PrintSpeed::Mm250}},
                                buildPrintSpeed);
    registerBig5Row<BarcodeRatio>(app, context, "barcode-ratio", "Set the barcode bar ratio",
                                  {{"1:3", BarcodeRatio::New1To3}, {"1:2", BarcodeRatio::Old1To2}},
                                  buildBarcodeRatio);
    registerBig5Row<PaperWidth>(app, context, "paper-width", "Set the paper width in mm",
                                {{"80", PaperWidth::Mm80}, {"58", PaperWidth::Mm58}}, buildPaperWidth);
    registerBig5Row<AutoReprintMode>(app, context, "auto-reprint", "Switch the automatic reprint mode",
                                     {{"on", AutoReprintMode::On}, {"off", AutoReprintMode::Off}},
                                     buildAutoReprintMode);
}

}  // namespace kq::cli
