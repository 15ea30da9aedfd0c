// The sequence number page as a command: sequence-number.

#include <memory>

#include "cli/commands.h"
#include "settings/model/sequence_number_commands.h"

namespace kq::cli {

// The input sits in a shared_ptr so the parser, which fills it, and the callback, which builds
// from it later, share one object that outlives this function.
void registerSequenceNumberCommands(CLI::App& app, CommandContext& context) {
    auto input = std::make_shared<SequenceNumberInput>();
    auto* command =
        context.addCommand(app, "sequence-number", "Store a four-character sequence number",
                           [input, &context] { return context.emit(buildSequenceNumber(*input)); });
    command->add_option("text", input->sequence, "Up to four characters, padded with 0 on the left (001A)");
}

}  // namespace kq::cli
