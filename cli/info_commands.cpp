// Commands that print what the program knows, and send nothing.

#include <iostream>

#include "catalog/builtin_table.h"
#include "cli/commands.h"
#include "connection/model/hex_text.h"
#include "settings/model/code_pages.h"

namespace kq::cli {

// Both commands return kExitDone once they have written, and neither builds bytes for a printer.
void registerInfoCommands(CLI::App& app, CommandContext& context) {
    context.addInfoCommand(app, "messages", "Print the built-in English texts: ID<TAB>text, one a line", [] {
        for (const auto& row : kBuiltinTable) std::cout << row.id << '\t' << row.english << '\n';
        // Flushed here so the whole listing is written out before the command hands back its
        // status.
        std::cout.flush();
        return kExitDone;
    });
    context.addInfoCommand(app, "code-pages",
                           "Print the code pages: value<TAB>name, one a line, in list order", [] {
                               for (const auto& page : kCodePages)
                                   std::cout << hexByte(page.value) << '\t' << page.name << '\n';
                               std::cout.flush();
                               return kExitDone;
                           });
}

}  // namespace kq::cli
