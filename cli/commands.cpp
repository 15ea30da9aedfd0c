/*
 * Registers every group of kqtool's commands on the program, one call per group, each given the
 * same shared context.
 */
#include "cli/commands.h"

namespace kq::cli {

// Each call adds its group's commands to `app` in turn, so this order is the order the parser
// holds them in, and the order the completion table's command lines follow.
void registerAllCommands(CLI::App& app, CommandContext& context) {
    registerBaseCommands(app, context);
    registerEthernetCommands(app, context);
    registerWifiCommands(app, context);
    registerBlackMarkCommands(app, context);
    registerBluetoothCommands(app, context);
    registerHeatTimeCommands(app, context);
    registerBarcode2dCommands(app, context);
    registerSerialFramingCommands(app, context);
    registerBig5Commands(app, context);
    registerSequenceNumberCommands(app, context);
    registerLogoCommands(app, context);
    registerFirmwareCommands(app, context);
    registerInfoCommands(app, context);
    registerPortCommands(app, context);
    registerStatusCommands(app, context);
    registerNetworkPrinterCommands(app, context);
    registerDoctorCommands(app, context);
    registerApplyCommand(app, context);
}

}  // namespace kq::cli
