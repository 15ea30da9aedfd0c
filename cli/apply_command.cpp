// `apply PROFILE`: one profile of settings commands to many printers at once.

// Before Qt: its emit macro would clash with CommandContext::emit.
#include "cli/commands.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "cli/bounded_jobs.h"
#include "cli/fleet_targets.h"
#include "cli/profile_builder.h"
#include "cli/profile_sender.h"
#include "connection/model/hex_text.h"
#include "profiles/model/profile_reader.h"

namespace kq::cli {
namespace {

// Filled by CLI11 through the shared pointer made in registerApplyCommand and read only once
// parsing is over; profileFile is the required positional PROFILE, fleet holds the shared fleet
// options, and json picks printJson over printTable.
struct ApplyOptions {
    std::string profileFile;
    FleetOptions fleet;
    bool json = false;
};

// The profile read and built, or the exit status of its refusal (shown).
std::expected<std::pair<Profile, std::vector<BuiltStep>>, int> loadProfile(const std::string& file) {
    // The whole file is read in binary before parsing; a file that cannot be opened or yields no
    // characters fails the stream insertion and gives the same "cannot read" refusal.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    if (!in || !(text << in.rdbuf())) {
        std::cerr << "kqtool: " << file << ": cannot read the profile\n";
        return std::unexpected(kExitRefused);
    }
    // Reading and building both happen before any printer is contacted, so a profile refused at
    // either stage sends nothing; both errors are worded by profileErrorText with the file name.
    auto profile = readProfile(text.str());
    if (!profile) {
        std::cerr << profileErrorText(file, profile.error()) << '\n';
        return std::unexpected(kExitRefused);
    }
    auto built = buildProfile(*profile);
    if (!built) {
        std::cerr << profileErrorText(file, built.error()) << '\n';
        return std::unexpected(kExitRefused);
    }
    return std::pair{std::move(*profile), std::move(*built)};
}

// Pads the printer column to the longest target, or to "Printer" if that is longer, plus two
// spaces; the sent column is padded to eight characters and gets at least one space. Example:
// "3/12" gets four spaces and "1000/1000" gets one.
void printTable(const std::vector<PrinterOutcome>& outcomes, std::size_t commands) {
    const std::string targetHeader = "Printer";
    const std::string sentHeader = "Sent";
    std::size_t width = targetHeader.size();
    for (const auto& outcome : outcomes) width = std::max(width, outcome.target.size());
    const auto row = [&](const std::string& target, const std::string& sent, const std::string& result) {
        std::cout << target << std::string(width - target.size() + 2, ' ') << sent
                  << std::string(sent.size() < 8 ? 8 - sent.size() : 1, ' ') << result << '\n';
    };
    row(targetHeader, sentHeader, "Outcome");
    for (const auto& outcome : outcomes)
        row(outcome.target, std::to_string(outcome.commandsSent) + "/" + std::to_string(commands),
            outcome.exitStatus == kExitDone ? "done" : "failed: " + outcome.reason);
    std::cout.flush();
}

// One compact JSON array on one line; the error key is present only for printers that failed, and
// std::endl flushes it for a script reading the pipe.
void printJson(const std::vector<PrinterOutcome>& outcomes, std::size_t commands) {
    QJsonArray rows;
    for (const auto& outcome : outcomes) {
        QJsonObject row{{"target", QString::fromStdString(outcome.target)},
                        {"ok", outcome.exitStatus == kExitDone},
                        {"sent", static_cast<qint64>(outcome.commandsSent)},
                        {"commands", static_cast<qint64>(commands)}};
        if (outcome.exitStatus != kExitDone) row["error"] = QString::fromStdString(outcome.reason);
        rows.append(row);
    }
    std::cout << QJsonDocument(rows).toJson(QJsonDocument::Compact).toStdString() << std::endl;
}

int apply(CommandContext& context, const ApplyOptions& options) {
    auto loaded = loadProfile(options.profileFile);
    if (!loaded) return loaded.error();
    const auto& [profile, steps] = *loaded;
    // With --hex the profile's bytes are printed once, step by step and one send a line, without
    // resolving any targets or opening a connection.
    if (context.hex()) {
        // Every printer gets the same bytes: the lines the single commands print.
        for (const auto& step : steps)
            for (const auto& bytes : step.sends) std::cout << hexText(bytes) << '\n';
        std::cout.flush();
        return kExitDone;
    }
    // The profile's own printer names are handed to fleetTargets; the help footer says they are
    // used when no printers are given on the command line.
    std::vector<std::string> named;
    for (const auto& printer : profile.printers) named.push_back(printer.text);
    const auto targets = fleetTargets(context, options.fleet, named);
    if (!targets) return targets.error();

    // Sized up front so each job writes only its own slot i, letting the jobs run in parallel
    // without a lock; the network options are made once and shared by reference.
    std::vector<PrinterOutcome> outcomes(targets->size());
    const auto network = context.networkOptions();
    runBounded(options.fleet.jobs, targets->size(),
               [&](std::size_t i) { outcomes[i] = sendProfileTo((*targets)[i], steps, network); });

    if (options.json)
        printJson(outcomes, steps.size());
    else
        printTable(outcomes, steps.size());
    // A printer that could not be served, a malformed TARGET included, is a
    // failed printer: the others were still served.
    const bool allDone =
        std::ranges::all_of(outcomes, [](const auto& o) { return o.exitStatus == kExitDone; });
    // The refused-profile status is returned earlier, so here any single failed printer gives
    // kExitChannelFailed even when the rest were served.
    return allDone ? kExitDone : kExitChannelFailed;
}

}  // namespace

// Registered as a target command, so CommandContext::run does not parse --to for it; apply
// resolves its own targets through fleetTargets. The options live in a shared pointer kept by the
// callback.
void registerApplyCommand(CLI::App& app, CommandContext& context) {
    auto options = std::make_shared<ApplyOptions>();
    auto* command =
        context.addTargetCommand(app, "apply", "Send a profile of settings commands to many printers",
                                 [options, &context] { return apply(context, *options); });
    command->add_option("profile", options->profileFile, "The profile: a YAML file of settings commands")
        ->required()
        ->type_name("PROFILE");
    addFleetOptions(*command, options->fleet);
    command->add_flag("--json", options->json,
                      "Print one JSON array of {target, ok, sent, commands, error} for scripts");
    command->footer(
        "Without printers on the command line, those the profile's printers key names. Nothing is sent when "
        "the profile does not validate completely. Exit status: 0 every printer got the whole profile, 1 the "
        "profile was refused, 3 some printer failed (its remaining commands were skipped).");
}

}  // namespace kq::cli
