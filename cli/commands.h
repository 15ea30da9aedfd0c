#pragma once
// kqtool's commands, one file per group (a settings page's commands are
// named after its area). Each group registers its commands on the program;
// registerAllCommands() calls every group.

#include <CLI/CLI.hpp>

#include "cli/command_context.h"

namespace kq::cli {

void registerBaseCommands(CLI::App& app, CommandContext& context);
void registerEthernetCommands(CLI::App& app, CommandContext& context);
void registerWifiCommands(CLI::App& app, CommandContext& context);
void registerBlackMarkCommands(CLI::App& app, CommandContext& context);
void registerBluetoothCommands(CLI::App& app, CommandContext& context);
void registerHeatTimeCommands(CLI::App& app, CommandContext& context);
void registerBarcode2dCommands(CLI::App& app, CommandContext& context);
void registerSerialFramingCommands(CLI::App& app, CommandContext& context);
void registerBig5Commands(CLI::App& app, CommandContext& context);
void registerSequenceNumberCommands(CLI::App& app, CommandContext& context);
void registerInfoCommands(CLI::App& app, CommandContext& context);
void registerPortCommands(CLI::App& app, CommandContext& context);
void registerStatusCommands(CLI::App& app, CommandContext& context);
void registerNetworkPrinterCommands(CLI::App& app, CommandContext& context);
void registerDoctorCommands(CLI::App& app, CommandContext& context);
void registerApplyCommand(CLI::App& app, CommandContext& context);
void registerLogoCommands(CLI::App& app, CommandContext& context);
void registerFirmwareCommands(CLI::App& app, CommandContext& context);

void registerAllCommands(CLI::App& app, CommandContext& context);

}  // namespace kq::cli
