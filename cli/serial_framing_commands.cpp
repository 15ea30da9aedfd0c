// The serial page (the printer's own framing) as a command: serial-framing.

#include <memory>

#include "cli/commands.h"
#include "cli/settings_choices.h"
#include "settings/model/serial_framing_commands.h"

namespace kq::cli {

// The four options write into one shared input, and the callback reads that input when the command
// runs.
void registerSerialFramingCommands(CLI::App& app, CommandContext& context) {
    auto input = std::make_shared<SerialFramingInput>();
    auto* command = context.addCommand(
        app, "serial-framing", "Set the printer's own serial data bits, parity, stop bits, handshake",
        [input, &context] { return context.emit(buildSerialFraming(*input)); });
    // tokensOf with a list keeps only the words whose values that list offers, in the words'
    // order. Each option therefore accepts only the page's choices, with case ignored.
    addTokenOption(*command, "--data-bits", input->dataBits, tokensOf(kDataBitsWords, kDataBits), "7|8 (8)");
    addTokenOption(*command, "--parity", input->parity, tokensOf(kParityWords, kParities),
                   "none|odd|even (none)");
    addTokenOption(*command, "--stop-bits", input->stopBits, tokensOf(kStopBitsWords, kStopBits), "1|2 (1)");
    addTokenOption(*command, "--handshake", input->handshake, tokensOf(kHandshakeWords, kHandshakes),
                   "none|xonxoff|hardware (xonxoff)");
}

}  // namespace kq::cli
