// `status`: ask one printer, or a fleet of them, how it is.

// Before Qt: its emit macro would clash with CommandContext::emit.
#include "cli/commands.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <iostream>
#include <memory>
#include <optional>

#include "cli/bounded_jobs.h"
#include "cli/fleet_targets.h"
#include "cli/status_target.h"
#include "connection/model/hex_text.h"
#include "status/model/status_json.h"
#include "status/model/status_text.h"

namespace kq::cli {
namespace {

// Exit status of --require-ready when a printer would not print.
constexpr int kExitNotReady = 4;

// Filled by the options during parsing and read by the callback. Exactly one of printer and the
// fleet options may be given.
struct StatusOptions {
    std::string printer;
    FleetOptions fleet;
    bool json = false;
    bool requireReady = false;
};

using StatusOutcome = std::expected<PrinterStatus, StatusTargetError>;

// QJsonDocument is built from either an array or an object, so the value is split by kind. The
// output is one compact line, which endl flushes.
void printJson(const QJsonValue& value) {
    const QByteArray text = value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                            : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    std::cout << text.toStdString() << std::endl;
}

// A read failure returns its own exit status. Otherwise the result is 4 only with --require-ready
// and a printer that is not ready; for example, an unready printer gives 0 without the flag.
int exitStatusOf(const StatusOutcome& outcome, bool requireReady) {
    if (!outcome) return outcome.error().exitStatus;
    return requireReady && !outcome->ready() ? kExitNotReady : kExitDone;
}

int showOne(const StatusOutcome& outcome, const StatusOptions& options) {
    if (!outcome) {
        // Only usage errors get the "kqtool: " prefix; other messages print as they come.
        std::cerr << (outcome.error().exitStatus == kExitUsage ? "kqtool: " : "") << outcome.error().message
                  << '\n';
    } else if (options.json) {
        printJson(statusJson(*outcome));
    } else {
        for (const auto& line : statusLines(*outcome)) std::cout << line << '\n';
        std::cout.flush();
    }
    return exitStatusOf(outcome, options.requireReady);
}

// One row per printer, in list order. A printer that could not be read (or
// a malformed line, 2) outweighs one that is not ready (4).
int showFleet(const std::vector<std::string>& targets, const std::vector<StatusOutcome>& outcomes,
              const StatusOptions& options) {
    QJsonArray rows;
    std::size_t width = 0;
    // The widest target sets the column, plus two spaces. With targets of 10 and 14 characters,
    // the shorter is followed by 6 spaces.
    for (const auto& target : targets) width = std::max(width, target.size());
    int failed = kExitDone;
    bool notReady = false;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const auto& outcome = outcomes[i];
        // std::max keeps the highest failure status seen, so a 3 from any printer outranks a 2
        // from another.
        if (!outcome) failed = std::max(failed, outcome.error().exitStatus);
        notReady = notReady || (outcome && !outcome->ready());
        if (options.json) {
            // A failed row carries only target and error. A read row carries the status fields
            // plus target.
            QJsonObject row = outcome ? statusJson(*outcome) : QJsonObject{};
            row["target"] = QString::fromStdString(targets[i]);
            if (!outcome) row["error"] = QString::fromStdString(outcome.error().message);
            rows.append(row);
        } else {
            std::cout << targets[i] << std::string(width - targets[i].size() + 2, ' ')
                      << (outcome ? statusWordList(*outcome) : outcome.error().message) << '\n';
        }
    }
    // In JSON mode, all rows go out as one array once every printer has been read.
    if (options.json) printJson(rows);
    std::cout.flush();
    // Failures return before readiness is looked at, even though 4 is the larger number.
    if (failed != kExitDone) return failed;
    return options.requireReady && notReady ? kExitNotReady : kExitDone;
}

}  // namespace

void registerStatusCommands(CLI::App& app, CommandContext& context) {
    auto options = std::make_shared<StatusOptions>();
    auto* status = context.addTargetCommand(
        app, "status", "Ask a printer (or a fleet) how it is: online, cover, paper, errors",
        [options, &context] {
            // With hex output nothing is sent; the bytes of each status request are printed
            // instead.
            if (context.hex()) {
                // What each printer is asked, one request a line.
                for (const auto request : kStatusRequests)
                    std::cout << hexText(statusRequestBytes(request)) << '\n';
                std::cout.flush();
                return kExitDone;
            }
            const FleetOptions& fleetOptions = options->fleet;
            const bool anyFleet = !context.targetText().empty() || !fleetOptions.to.empty() ||
                                  !fleetOptions.printersFile.empty() || fleetOptions.discovered;
            // Exactly one source is required, so giving both --printer and a fleet option, or
            // neither, is a usage error.
            if (options->printer.empty() == !anyFleet)
                return context.usageError(
                    "status needs one of --to TARGET, --printer IP, --printers FILE or --discovered");
            std::vector<std::string> targets;
            if (!options->printer.empty()) {
                targets.push_back("tcp://" + options->printer);
            } else {
                auto chosen = fleetTargets(context, fleetOptions, {});
                if (!chosen) return chosen.error();
                targets = std::move(*chosen);
            }
            // A list, a search or several --to make a fleet: one row per printer.
            const bool fleet =
                !fleetOptions.printersFile.empty() || fleetOptions.discovered || targets.size() > 1;
            // There is one slot per target, written by index, so results keep list order whatever
            // order the jobs finish in.
            std::vector<StatusOutcome> outcomes(targets.size());
            const auto network = context.networkOptions();
            // fleetOptions.jobs bounds how many reads run at once. Each job writes only its own
            // slot, so no locking is needed.
            runBounded(fleetOptions.jobs, targets.size(),
                       [&](std::size_t i) { outcomes[i] = readStatusOf(targets[i], network); });
            return fleet ? showFleet(targets, outcomes, *options) : showOne(outcomes.front(), *options);
        });
    status->add_option("--printer", options->printer, "A network printer, straight: HOST[:PORT] (port 9100)")
        ->type_name("IP");
    addFleetOptions(*status, options->fleet);
    status->add_flag("--json", options->json,
                     "Print JSON: {\"online\", \"coverOpen\", \"paper\", \"errors\", \"raw\"} (an array with "
                     "\"target\" for a fleet)");
    status->add_flag("--require-ready", options->requireReady,
                     "Exit 4 when a printer is offline, out of paper or in error");
    status->footer(
        "Exit status: 0 the status was read (whatever it says), 3 it could not be read, 4 with "
        "--require-ready "
        "a printer that is not ready. Parallel ports, CUPS queues and files cannot be read.");
}

}  // namespace kq::cli
