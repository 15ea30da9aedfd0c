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
#include "cli/discovered_printers.h"
#include "cli/printer_list.h"
#include "cli/status_target.h"
#include "connection/model/hex_text.h"
#include "status/model/status_json.h"
#include "status/model/status_text.h"

namespace kq::cli {
namespace {

// Exit status of --require-ready when a printer would not print.
constexpr int kExitNotReady = 4;

struct StatusOptions {
    std::string printer;
    std::string printersFile;
    bool discovered = false;
    DiscoveryRequest discovery;
    std::size_t jobs = 4;
    bool json = false;
    bool requireReady = false;
};

using StatusOutcome = std::expected<PrinterStatus, StatusTargetError>;

void printJson(const QJsonValue& value) {
    const QByteArray text = value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                            : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    std::cout << text.toStdString() << std::endl;
}

int exitStatusOf(const StatusOutcome& outcome, bool requireReady) {
    if (!outcome) return outcome.error().exitStatus;
    return requireReady && !outcome->ready() ? kExitNotReady : kExitDone;
}

int showOne(const StatusOutcome& outcome, const StatusOptions& options) {
    if (!outcome) {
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
    for (const auto& target : targets) width = std::max(width, target.size());
    int failed = kExitDone;
    bool notReady = false;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const auto& outcome = outcomes[i];
        if (!outcome) failed = std::max(failed, outcome.error().exitStatus);
        notReady = notReady || (outcome && !outcome->ready());
        if (options.json) {
            QJsonObject row = outcome ? statusJson(*outcome) : QJsonObject{};
            row["target"] = QString::fromStdString(targets[i]);
            if (!outcome) row["error"] = QString::fromStdString(outcome.error().message);
            rows.append(row);
        } else {
            std::cout << targets[i] << std::string(width - targets[i].size() + 2, ' ')
                      << (outcome ? statusWordList(*outcome) : outcome.error().message) << '\n';
        }
    }
    if (options.json) printJson(rows);
    std::cout.flush();
    if (failed != kExitDone) return failed;
    return options.requireReady && notReady ? kExitNotReady : kExitDone;
}

}  // namespace

void registerStatusCommands(CLI::App& app, CommandContext& context) {
    auto options = std::make_shared<StatusOptions>();
    auto* status = context.addTargetCommand(
        app, "status", "Ask a printer (or a fleet) how it is: online, cover, paper, errors",
        [options, &context] {
            std::vector<std::string> targets;
            const bool fleet = !options->printersFile.empty() || options->discovered;
            if (context.hex()) {
                // What each printer is asked, one request a line.
                for (const auto request : kStatusRequests)
                    std::cout << hexText(statusRequestBytes(request)) << '\n';
                std::cout.flush();
                return kExitDone;
            }
            const int given = int{!context.targetText().empty()} + int{!options->printer.empty()} +
                              int{!options->printersFile.empty()} + int{options->discovered};
            if (given != 1)
                return context.usageError(
                    "status needs one of --to TARGET, --printer IP, --printers FILE or --discovered");
            if (options->discovered) {
                const auto found = discoverPrinters(context, options->discovery);
                if (!found) return found.error();
                if (found->empty()) {
                    // A fleet check that reaches no printer has not read any status.
                    std::cerr << "kqtool: no printer answered\n";
                    return kExitChannelFailed;
                }
                for (const auto& printer : *found) targets.push_back("tcp://" + dottedText(printer.ip));
            } else if (fleet) {
                auto list = readPrinterList(options->printersFile);
                if (!list) return context.usageError(list.error());
                targets = std::move(*list);
            } else {
                targets.push_back(options->printer.empty() ? context.targetText()
                                                           : "tcp://" + options->printer);
            }
            std::vector<StatusOutcome> outcomes(targets.size());
            const auto network = context.networkOptions();
            runBounded(options->jobs, targets.size(),
                       [&](std::size_t i) { outcomes[i] = readStatusOf(targets[i], network); });
            return fleet ? showFleet(targets, outcomes, *options) : showOne(outcomes.front(), *options);
        });
    status->add_option("--printer", options->printer, "A network printer, straight: HOST[:PORT] (port 9100)")
        ->type_name("IP");
    status
        ->add_option("--printers", options->printersFile, "A fleet: FILE holds one TARGET a line, # comments")
        ->type_name("FILE");
    auto* discovered =
        status->add_flag("--discovered", options->discovered,
                         "A fleet: every network printer a search finds (with --from and --wait)");
    addDiscoveryOptions(*status, options->discovery);
    status->get_option("--from")->needs(discovered);
    status->get_option("--wait")->needs(discovered);
    status->add_option("--jobs", options->jobs, "How many printers of a fleet to ask at once (4)")
        ->type_name("N")
        ->check(CLI::Range(1, 64));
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
