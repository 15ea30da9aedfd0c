// The serial page (the printer's own framing) as a command: serial-framing.

#include <memory>

#include "cli/commands.h"
#include "cli/settings_choices.h"
#include "settings/model/serial_framing_commands.h"

namespace kq::cli {

void registerSerialFramingCommands(CLI::App& app, CommandContext& context) {
    auto input = std::make_shared<SerialFramingInput>();
    auto* command = context.addCommand(
        app, "serial-framing", "Set the printer's own serial data bits, parity, stop bits, handshake",
        [input, &context] { return context.emit(buildSerialFraming(*input)); });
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

}  // namespace kq::cli
