// kqtool: every button of the desktop program as a command, for scripts.

#include <CLI/CLI.hpp>

#include "catalog/catalog.h"
#include "cli/command_context.h"
#include "cli/commands.h"
#include "cli/completion_table.h"
#include "cli/stderr_notifier.h"
#include "kq_version.h"

int main(int argc, char** argv) {
    kq::startCatalog();
    kq::cli::StderrNotifier notifier;
    kq::cli::CommandContext context(notifier);

    CLI::App app{"Configures thermal receipt printers: every setting of the desktop program as a command.",
                 "kqtool"};
    app.set_version_flag("--version", "kqtool " KQ_VERSION);
    app.require_subcommand(1);
    app.fallthrough();  // global options may also follow the command
    context.addGlobalOptions(app);
    kq::cli::registerAllCommands(app, context);
    kq::cli::registerCompletionCommand(app, context);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version are printed and end well; every other parse error
        // is a usage error.
        return app.exit(e) == 0 ? kq::cli::kExitDone : kq::cli::kExitUsage;
    }
    return context.run();
}
