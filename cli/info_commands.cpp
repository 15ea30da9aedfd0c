// Commands that print what the program knows, and send nothing.

#include <iostream>

#include "catalog/builtin_table.h"
#include "cli/commands.h"

namespace kq::cli {

void registerInfoCommands(CLI::App& app, CommandContext& context) {
    context.addCommand(app, "messages", "Print the built-in English texts: ID<TAB>text, one a line", [] {
        for (const auto& row : kBuiltinTable) std::cout << row.id << '\t' << row.english << '\n';
        std::cout.flush();
        return kExitDone;
    });
}

}  // namespace kq::cli
