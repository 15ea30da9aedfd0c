#include "cli/commands.h"

namespace kq::cli {

void registerAllCommands(CLI::App& app, CommandContext& context) {
    registerSettingsCommands(app, context);
    registerNetworkSettingsCommands(app, context);
    registerPrinterSettingsCommands(app, context);
    registerInfoCommands(app, context);
    registerPortCommands(app, context);
    registerStatusCommands(app, context);
    registerNetworkPrinterCommands(app, context);
    registerDoctorCommands(app, context);
    registerApplyCommand(app, context);
}

}  // namespace kq::cli
