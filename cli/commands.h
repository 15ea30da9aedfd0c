#pragma once
// kqtool's commands, one file per group. Each group registers its commands on
// the program; registerAllCommands() calls every group.

#include <CLI/CLI.hpp>

#include "cli/command_context.h"

namespace kq::cli {

void registerInfoCommands(CLI::App& app, CommandContext& context);      // info_commands.cpp
void registerSettingsCommands(CLI::App& app, CommandContext& context);  // settings_commands.cpp
void registerPortCommands(CLI::App& app, CommandContext& context);      // port_commands.cpp
void registerNetworkSettingsCommands(CLI::App& app,
                                     CommandContext& context);  // settings_network_commands.cpp
void registerPrinterSettingsCommands(CLI::App& app,
                                     CommandContext& context);  // settings_printer_commands.cpp

void registerStatusCommands(CLI::App& app, CommandContext& context);  // status_commands.cpp
void registerNetworkPrinterCommands(CLI::App& app,
                                    CommandContext& context);         // network_printer_commands.cpp
void registerDoctorCommands(CLI::App& app, CommandContext& context);  // doctor_commands.cpp
void registerApplyCommand(CLI::App& app, CommandContext& context);    // apply_command.cpp

void registerAllCommands(CLI::App& app, CommandContext& context);

}  // namespace kq::cli
