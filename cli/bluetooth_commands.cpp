// The Bluetooth page as commands: bt-params, bt-name, bt-model. Free-text
// numbers go to the builders as typed, so they are refused as the page does.

#include <memory>

#include "cli/commands.h"
#include "cli/numbers.h"
#include "cli/settings_choices.h"
#include "settings/model/bluetooth_commands.h"

namespace kq::cli {

// Three commands, each with its own shared input filled by CLI11 and built by its own builder when
// chosen; options left out keep the input's defaults, which the help texts show.
void registerBluetoothCommands(CLI::App& app, CommandContext& context) {
    auto params = std::make_shared<BluetoothParamsInput>();
    auto* command =
        context.addCommand(app, "bt-params", "Set the Bluetooth printer's stored parameters",
                           [params, &context] { return context.emit(buildBluetoothParams(*params)); });
    // Kept in a variable because the same tokens serve the option and its help text, which lists
    // the allowed speeds.
    const auto bauds = tokensOf(kBaudRateWords, kBluetoothBaudRates);
    addTokenOption(*command, "--baud", params->baudRate, bauds, tokenList(bauds) + " (9600)");
    // The code page must lie in 0 to 0xFF and be one of the listed code pages, checked by
    // codePageValue.
    addNumberOption(*command, "--code-page", params->codePage, "One of the code-page values (0xFA)", 0, 0xFF)
        ->check(codePageValue())
        ->type_name("VALUE");
    addTokenOption(*command, "--density", params->density,
                   tokensOf(kBluetoothDensityWords, kBluetoothDensities), "low|normal|dark (low)");
    addTokenOption(*command, "--font", params->font, tokensOf(kBluetoothFontWords, kBluetoothFonts),
                   "A|B|C|D|E (A)");
    addTokenOption(*command, "--line-end", params->lineEnd, tokensOf(kLineEndWords, kLineEnds), "lf|cr (cr)");
    // The four timing and length numbers go in as text through hexAsDecimal, leaving the range
    // checks to buildBluetoothParams.
    command->add_option("--idle-time", params->idleTime, "Seconds (0)")->transform(hexAsDecimal());
    command->add_option("--off-time", params->offTime, "Seconds (0)")->transform(hexAsDecimal());
    command->add_option("--max-feed", params->maxFeed, "Millimetres (200)")->transform(hexAsDecimal());
    command->add_option("--page-length", params->pageLength, "Millimetres (200)")->transform(hexAsDecimal());

    auto name = std::make_shared<BluetoothNameInput>();
    auto* nameCommand =
        context.addCommand(app, "bt-name", "Set the Bluetooth device name and PIN",
                           [name, &context] { return context.emit(buildBluetoothName(*name)); });
    // Name and PIN are both optional here; what an absent one means is up to buildBluetoothName.
    nameCommand->add_option("--name", name->name, "Device name");
    nameCommand->add_option("--pin", name->pin, "PIN");

    auto model = std::make_shared<BluetoothModelInput>();
    auto* modelCommand =
        context.addCommand(app, "bt-model", "Set the Bluetooth model name and serial number",
                           [model, &context] { return context.emit(buildBluetoothModel(*model)); });
    // Like bt-name, neither field is required and buildBluetoothModel decides what to do with
    // them.
    modelCommand->add_option("--model", model->model, "Model name");
    modelCommand->add_option("--serial", model->serial, "Serial number");
}

}  // namespace kq::cli
