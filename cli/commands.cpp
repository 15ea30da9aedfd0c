#include "cli/commands.h"

namespace kq::cli {

void registerAllCommands(CLI::App& app, CommandContext& context) {
    registerSettingsCommands(app, context);
    registerInfoCommands(app, context);
    registerPortCommands(app, context);
}

}  // namespace kq::cli
