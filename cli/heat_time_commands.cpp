// The heat time page as a command: heat-time. The number goes to the builder
// as typed, so it is refused exactly as the page refuses it.

#include <memory>

#include "cli/commands.h"
#include "cli/numbers.h"
#include "settings/model/heat_time_commands.h"

namespace kq::cli {

void registerHeatTimeCommands(CLI::App& app, CommandContext& context) {
    auto input = std::make_shared<HeatTimeInput>();
    auto* command = context.addCommand(app, "heat-time", "Set the print head's heat time", [input, &context] {
        return context.emit(buildHeatTime(input->microseconds));
    });
    command->add_option("us", input->microseconds, "Microseconds, 300 to 800 (300)")
        ->transform(hexAsDecimal());
}

}  // namespace kq::cli
