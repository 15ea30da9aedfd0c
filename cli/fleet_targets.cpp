/*
 * Lets a command name several printers and turns that choice into a list of TARGET texts.
 * addFleetOptions binds --to, --printers, --discovered, the search options and --jobs to a
 * FleetOptions the caller keeps. fleetTargets, called from the action after parsing, takes exactly
 * one source, with the global --to counted with the command's own --to. The fallback list is used
 * only when no source was given.
 */
#include "cli/fleet_targets.h"

#include <iostream>

#include "cli/printer_list.h"

namespace kq::cli {

void addFleetOptions(CLI::App& command, FleetOptions& options) {
    command.add_option("--to", options.to, "A printer to send to: TARGET, as for --to (repeatable)")
        ->type_name("TARGET");
    auto* printers = command
                         .add_option("--printers", options.printersFile,
                                     "A fleet: FILE holds one TARGET a line, # comments")
                         ->type_name("FILE");
    auto* discovered = command.add_flag("--discovered", options.discovered,
                                        "Every printer a network search finds (see --from and --wait)");
    // A file list and a search exclude each other at parse time; --to against the others is
    // checked in fleetTargets, since the global --to lives on the program.
    printers->excludes(discovered);
    addDiscoveryOptions(command, options.discovery);
    // A search's settings without a search are a mistake worth saying.
    command.get_option("--from")->needs(discovered);
    command.get_option("--wait")->needs(discovered);
    // From 1 to 64 printers served at a time.
    command.add_option("--jobs", options.jobs, "How many printers to serve at once (4)")
        ->type_name("N")
        ->check(CLI::Range(1, 64));
}

std::expected<std::vector<std::string>, int> fleetTargets(CommandContext& context,
                                                          const FleetOptions& options,
                                                          const std::vector<std::string>& fallback) {
    std::vector<std::string> to = options.to;
    // The global --to, when given, is put before the command's own --to values.
    if (!context.targetText().empty()) to.insert(to.begin(), context.targetText());
    // Counts the sources given: --to with --printers makes 2 and is a usage error (status 2).
    const int kinds = int{!to.empty()} + int{!options.printersFile.empty()} + int{options.discovered};
    if (kinds > 1)
        return std::unexpected(
            context.usageError("give printers by one of --to, --printers or --discovered"));
    if (!to.empty()) return to;
    if (!options.printersFile.empty()) {
        auto list = readPrinterList(options.printersFile);
        if (!list) return std::unexpected(context.usageError(list.error()));
        return *list;
    }
    if (options.discovered) {
        auto found = discoverPrinters(context, options.discovery);
        if (!found) return std::unexpected(found.error());
        // A search that found nothing is a channel failure (3), not a usage error.
        if (found->empty()) {
            std::cerr << "kqtool: no printer answered\n";
            return std::unexpected(kExitChannelFailed);
        }
        std::vector<std::string> targets;
        for (const auto& printer : *found) targets.push_back("tcp://" + dottedText(printer.ip));
        return targets;
    }
    // No source and an empty fallback leave no printer at all: a usage error.
    if (fallback.empty())
        return std::unexpected(context.usageError("no printer: give --to, --printers or --discovered"));
    return fallback;
}

}  // namespace kq::cli
