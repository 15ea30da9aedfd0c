// The black mark, Bluetooth, heat time, 2D barcode, serial, BIG5 and sequence
// number pages as commands. Free-text numbers go to the builders as typed,
// so they are refused exactly as the pages refuse them.

#include <memory>

#include "cli/commands.h"
#include "cli/numbers.h"
#include "cli/settings_choices.h"
#include "settings/model/barcode2d_command.h"
#include "settings/model/big5_commands.h"
#include "settings/model/blackmark_commands.h"
#include "settings/model/bluetooth_commands.h"
#include "settings/model/heat_time_command.h"
#include "settings/model/sequence_number_command.h"
#include "settings/model/serial_framing_command.h"

namespace kq::cli {
namespace {

// blackmark takes an action word and, for the four geometry actions, an optional MM value. When MM
// is left out, the matching field of a default BlackMarkInput is sent instead.
void registerBlackMark(CLI::App& app, CommandContext& context) {
    // The order of the enum matters: every action from Length on takes MM, and the >= test below
    // relies on that.
    enum class Action { Enable, Disable, NextMark, NextCut, Length, Width, PrintOffset, CutOffset };
    struct Options {
        Action action = Action::Enable;
        // std::optional separates a missing MM from any text that was given.
        std::optional<std::string> mm;
    };
    auto o = std::make_shared<Options>();
    auto* command = context.addCommand(
        app, "blackmark", "Black-mark sensing, mark geometry and positions, tests", [o, &context] {
            const BlackMarkInput defaults;
            const bool takesValue = o->action >= Action::Length;
            // For example, "blackmark enable 5" is a usage error here, while "blackmark length"
            // with no MM sends the default length.
            if (o->mm && !takesValue)
                return context.usageError(
                    "blackmark: only length, width, print-offset and cut-offset take MM");
            switch (o->action) {
                case Action::Enable:
                    return context.emit(buildBlackMarkEnable());
                case Action::Disable:
                    return context.emit(buildBlackMarkDisable());
                case Action::NextMark:
                    return context.emit(buildNextBlackMark());
                case Action::NextCut:
                    return context.emit(buildNextCut());
                case Action::Length:
                    return context.emit(buildBlackMarkLength(o->mm.value_or(defaults.length)));
                case Action::Width:
                    return context.emit(buildBlackMarkWidth(o->mm.value_or(defaults.width)));
                case Action::PrintOffset:
                    return context.emit(buildPrintStartOffset(o->mm.value_or(defaults.printOffset)));
                // CutOffset breaks out to the emit after the switch, so every path through the
                // lambda returns a value.
                case Action::CutOffset:
                    break;
            }
            return context.emit(buildCutOffset(o->mm.value_or(defaults.cutOffset)));
        });
    addTokenOption(*command, "action", o->action,
                   {{"enable", Action::Enable},
                    {"disable", Action::Disable},
                    {"next-mark", Action::NextMark},
                    {"next-cut", Action::NextCut},
                    {"length", Action::Length},
                    {"width", Action::Width},
                    {"print-offset", Action::PrintOffset},
                    {"cut-offset", Action::CutOffset}},
                   "enable|disable|next-mark|next-cut, or length|width|print-offset|cut-offset MM")
        ->required();
    // The MM text passes through hexAsDecimal's transform before it is stored.
    command->add_option("mm", o->mm, "Millimetres (the page's default: length 300, width 10, offsets 0)")
        ->transform(hexAsDecimal());
}

// Registers three separate commands, bt-params, bt-name and bt-model, each with its own shared
// input. An option left out keeps that input's default.
void registerBluetooth(CLI::App& app, CommandContext& context) {
    auto params = std::make_shared<BluetoothParamsInput>();
    auto* command =
        context.addCommand(app, "bt-params", "Set the Bluetooth printer's stored parameters",
                           [params, &context] { return context.emit(buildBluetoothParams(*params)); });
    // One word list serves twice: as the accepted words, and through tokenList as the help text
    // that precedes the default.
    const auto bauds = choiceTokens(kBluetoothBaudRates);
    addTokenOption(*command, "--baud", params->baudRate, bauds, tokenList(bauds) + " (9600)");
    // The check sees the option's raw text, so codePageOfWord decides which spellings pass before
    // addNumberOption's own conversion.
    addNumberOption(*command, "--code-page", params->codePage, "One of the code-page values (0xFA)", 0, 0xFF)
        ->check(codePageValue())
        ->type_name("VALUE");
    addTokenOption(*command, "--density", params->density,
                   {{"low", BluetoothDensity::Low},
                    {"normal", BluetoothDensity::Normal},
                    {"dark", BluetoothDensity::Dark}},
                   "low|normal|dark (low)");
    // The words are lower case, but addTokenOption lowercases what is typed, so the upper-case A
    // to E shown in the help are accepted.
    addTokenOption(*command, "--font", params->font,
                   {{"a", BluetoothFont::A},
                    {"b", BluetoothFont::B},
                    {"c", BluetoothFont::C},
                    {"d", BluetoothFont::D},
                    {"e", BluetoothFont::E}},
                   "A|B|C|D|E (A)");
    addTokenOption(*command, "--line-end", params->lineEnd, {{"lf", LineEnd::Lf}, {"cr", LineEnd::Cr}},
                   "lf|cr (cr)");
    // The four numbers are stored as typed after hexAsDecimal's transform; the unit and default
    // appear only in the help.
    command->add_option("--idle-time", params->idleTime, "Seconds (0)")->transform(hexAsDecimal());
    command->add_option("--off-time", params->offTime, "Seconds (0)")->transform(hexAsDecimal());
    command->add_option("--max-feed", params->maxFeed, "Millimetres (200)")->transform(hexAsDecimal());
    command->add_option("--page-length", params->pageLength, "Millimetres (200)")->transform(hexAsDecimal());

    // bt-name and bt-model have no required options. With none given, the builders get the input
    // as default-built.
    auto name = std::make_shared<BluetoothNameInput>();
    auto* nameCommand =
        context.addCommand(app, "bt-name", "Set the Bluetooth device name and PIN",
                           [name, &context] { return context.emit(buildBluetoothName(*name)); });
    nameCommand->add_option("--name", name->name, "Device name");
    nameCommand->add_option("--pin", name->pin, "PIN");

    auto model = std::make_shared<BluetoothModelInput>();
    auto* modelCommand =
        context.addCommand(app, "bt-model", "Set the Bluetooth model name and serial number",
                           [model, &context] { return context.emit(buildBluetoothModel(*model)); });
    modelCommand->add_option("--model", model->model, "Model name");
    modelCommand->add_option("--serial", model->serial, "Serial number");
}

void registerHeatTime(CLI::App& app, CommandContext& context) {
    auto input = std::make_shared<HeatTimeInput>();
    auto* command = context.addCommand(app, "heat-time", "Set the print head's heat time", [input, &context] {
        // Only the microseconds field of the input reaches the builder, so the range check is left
        // to buildHeatTime.
        return context.emit(buildHeatTime(input->microseconds));
    });
    command->add_option("us", input->microseconds, "Microseconds, 300 to 800 (300)")
        ->transform(hexAsDecimal());
}

void registerBarcode2d(CLI::App& app, CommandContext& context) {
    auto input = std::make_shared<Barcode2dInput>();
    auto* command = context.addCommand(app, "barcode-2d", "Switch 2D barcode support on or off",
                                       [input, &context] { return context.emit(buildBarcode2d(*input)); });
    // A required positional word that is refused unless it is enable or disable.
    addTokenOption(*command, "state", input->choice,
                   {{"enable", Barcode2d::Enable}, {"disable", Barcode2d::Disable}}, "enable|disable")
        ->required();
}

void registerSerialFraming(CLI::App& app, CommandContext& context) {
    auto input = std::make_shared<SerialFramingInput>();
    auto* command = context.addCommand(
        app, "serial-framing", "Set the printer's own serial data bits, parity, stop bits, handshake",
        [input, &context] { return context.emit(buildSerialFraming(*input)); });
    // Each option accepts exactly the words listed, with case ignored. The parentheses in the help
    // give the page's default, which an absent option keeps.
    addTokenOption(*command, "--data-bits", input->dataBits, {{"7", DataBits::Seven}, {"8", DataBits::Eight}},
                   "7|8 (8)");
    addTokenOption(*command, "--parity", input->parity,
                   {{"none", Parity::None}, {"odd", Parity::Odd}, {"even", Parity::Even}},
                   "none|odd|even (none)");
    addTokenOption(*command, "--stop-bits", input->stopBits, {{"1", StopBits::One}, {"2", StopBits::Two}},
                   "1|2 (1)");
    addTokenOption(
        *command, "--handshake", input->handshake,
        {{"none", Handshake::None}, {"xonxoff", Handshake::XonXoff}, {"hardware", Handshake::Hardware}},
        "none|xonxoff|hardware (xonxoff)");
}

// One BIG5 row: a command with one required word.
template <typename T>
void registerBig5Row(CLI::App& app, CommandContext& context, const std::string& name,
                     const std::string& description, Tokens<T> tokens, BuildResult (*build)(T)) {
    // Each row gets its own shared value. The build function pointer is copied into the callback,
    // so this one template serves every row.
    auto value = std::make_shared<T>();
    auto* command = context.addCommand(app, name, description,
                                       [value, build, &context] { return context.emit(build(*value)); });
    // The word list is taken before tokens is moved into addTokenOption, because after the move
    // tokens can no longer supply the help text.
    const std::string words = tokenList(tokens);
    addTokenOption(*command, "value", *value, std::move(tokens), words)->required();
}

void registerBig5(CLI::App& app, CommandContext& context) {
    // Each row's help lists its words in the order written here; for example, speed shows
    // 120|160|200|250.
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
    // The words contain a colon and are matched as whole text, so "1:3" selects New1To3 and "1-3"
    // is refused.
    registerBig5Row<BarcodeRatio>(app, context, "barcode-ratio", "Set the barcode bar ratio",
                                  {{"1:3", BarcodeRatio::New1To3}, {"1:2", BarcodeRatio::Old1To2}},
                                  buildBarcodeRatio);
    registerBig5Row<PaperWidth>(app, context, "paper-width", "Set the paper width in mm",
                                {{"80", PaperWidth::Mm80}, {"58", PaperWidth::Mm58}}, buildPaperWidth);
    registerBig5Row<AutoReprintMode>(app, context, "auto-reprint", "Switch the automatic reprint mode",
                                     {{"on", AutoReprintMode::On}, {"off", AutoReprintMode::Off}},
                                     buildAutoReprintMode);
}

void registerSequenceNumber(CLI::App& app, CommandContext& context) {
    auto input = std::make_shared<SequenceNumberInput>();
    auto* command =
        context.addCommand(app, "sequence-number", "Store a four-character sequence number",
                           [input, &context] { return context.emit(buildSequenceNumber(*input)); });
    command->add_option("text", input->sequence, "Up to four characters, padded with 0 on the left (001A)");
}

}  // namespace

void registerPrinterSettingsCommands(CLI::App& app, CommandContext& context) {
    registerBlackMark(app, context);
    registerBluetooth(app, context);
    registerHeatTime(app, context);
    registerBarcode2d(app, context);
    registerSerialFraming(app, context);
    registerBig5(app, context);
    registerSequenceNumber(app, context);
}

}  // namespace kq::cli
