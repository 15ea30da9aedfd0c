/*
 * Holds the global options and turns the chosen subcommand into bytes sent, printed or kept.
 * Subcommand callbacks only record the action; run then parses --to for commands that send and
 * calls the action, which hands its bytes to an emit overload. emit keeps the bytes when a capture
 * is set (a profile being built), prints them as hex with --hex, or sends them through a target
 * opened on first use and kept for later sends. refuse and usageError write the reason to the
 * capture or to stderr and return the exit status.
 */
#include "cli/command_context.h"

#include <cstdio>
#include <iostream>

#include "catalog/catalog.h"
#include "cli/progress_bar.h"
#include "connection/model/connection_settings.h"
#include "connection/model/hex_text.h"
#include "connection/model/send_operation.h"

namespace kq::cli {

CommandContext::CommandContext(Notifier& notifier)
    : notifier_(notifier), settings_(std::make_unique<ConnectionSettings>()) {}

CommandContext::~CommandContext() = default;

void CommandContext::addGlobalOptions(CLI::App& app) {
    auto* hex =
        app.add_flag("--hex", hex_, "Print the bytes a command would send, one send a line; send nothing");
    auto* to = app.add_option("--to", targetText_,
                              "Send through TARGET: tcp://HOST[:PORT], serial:DEVICE[?...], parallel:DEVICE, "
                              "usb[:DEVICE], cups:QUEUE, file:PATH")
                   ->type_name("TARGET");
    // CLI11 rejects a command line that gives both --hex and --to.
    hex->excludes(to);
    app.add_flag("-v,--verbose", verbose_, "Show the network exchange's diagnostic lines on stderr");
}

CLI::App* CommandContext::addCommand(CLI::App& app, const std::string& name, const std::string& description,
                                     std::function<int()> action) {
    return addSubcommand(app, name, description, std::move(action), /*sends*/ true);
}

CLI::App* CommandContext::addInfoCommand(CLI::App& app, const std::string& name,
                                         const std::string& description, std::function<int()> action) {
    return addSubcommand(app, name, description, std::move(action), /*sends*/ false);
}

CLI::App* CommandContext::addTargetCommand(CLI::App& app, const std::string& name,
                                           const std::string& description, std::function<int()> action) {
    return addSubcommand(app, name, description, std::move(action), /*sends*/ false);
}

CLI::App* CommandContext::addDirectCommand(CLI::App& app, const std::string& name,
                                           const std::string& description, std::function<int()> action) {
    return addSubcommand(app, name, description, std::move(action), /*sends*/ false);
}

CLI::App* CommandContext::addSubcommand(CLI::App& app, const std::string& name,
                                        const std::string& description, std::function<int()> action,
                                        bool sends) {
    auto* command = app.add_subcommand(name, description);
    if (sends) sendingCommands_.insert(command);
    // The callback only records the action and whether it sends; CLI11 runs it during parsing, so
    // the action itself waits for run and sees every option already read.
    command->callback([this, action = std::move(action), sends] {
        action_ = action;
        actionSends_ = sends;
    });
    return command;
}

// With --verbose each diagnostic line is written raw to stderr without adding a newline; otherwise
// diagnostics stay off.
TcpExchangeOptions CommandContext::networkOptions() const {
    TcpExchangeOptions options;
    if (verbose_)
        options.diagnostics = [](std::string_view line) { std::fwrite(line.data(), 1, line.size(), stderr); };
    else
        options.diagnostics = nullptr;
    return options;
}

namespace {

int showTargetError(const TargetError& error) {
    // Usage errors get the "kqtool: " prefix; other target errors are printed as they are.
    std::cerr << (error.exitStatus == kExitUsage ? "kqtool: " : "") << error.message << '\n';
    return error.exitStatus;
}

}  // namespace

int CommandContext::run() {
    // The target is parsed only when --to was given, the command sends and nothing is being
    // captured, so a malformed TARGET is reported before the action runs.
    if (!targetText_.empty() && actionSends_ && !capture_) {
        auto plan = parseTarget(targetText_);
        if (!plan) return showTargetError(plan.error());
        targetPlan_ = std::move(*plan);
    }
    return action_ ? action_() : usageError("no command given");
}

std::optional<int> CommandContext::openTarget() {
    // Returns no value both when the target is already open and when it opens now, so every later
    // emit reuses one connection; a value is the exit status to return. Needs targetPlan_ set,
    // which emit checks first.
    if (target_) return std::nullopt;
    TargetEnvironment environment{*settings_, networkOptions()};
    auto opened = targetPlan_->open(environment);
    if (!opened) return showTargetError(opened.error());
    target_ = std::move(*opened);
    return std::nullopt;
}

int CommandContext::emit(const std::vector<Bytes>& sends) {
    if (capture_) {
        capture_->sends.insert(capture_->sends.end(), sends.begin(), sends.end());
        return kExitDone;
    }
    // Each send is wrapped as a memory payload; the pointers are taken only after the vector is
    // full, so none can dangle from a reallocation.
    std::vector<MemoryPayload> payloads;
    payloads.reserve(sends.size());
    for (const auto& bytes : sends) payloads.emplace_back(bytes);
    std::vector<Payload*> pointers;
    for (auto& payload : payloads) pointers.push_back(&payload);
    return emit(std::span<Payload* const>{pointers});
}

int CommandContext::emit(std::span<Payload* const> sends) {
    if (capture_) {
        // A profile keeps what it will send; a firmware file is then held whole.
        for (Payload* payload : sends) {
            Bytes bytes;
            // next yields the send piece by piece and an empty piece ends it; a failed piece turns
            // the whole emit into a refusal carrying its reason.
            for (auto piece = payload->next(); !piece || !piece->empty(); piece = payload->next()) {
                if (!piece) return refuse(*piece.error().failure, piece.error().reason);
                bytes.insert(bytes.end(), piece->begin(), piece->end());
            }
            capture_->sends.push_back(std::move(bytes));
        }
        return kExitDone;
    }
    if (hex_) {
        for (Payload* payload : sends) {
            // Piece by piece, so a firmware frame is never held whole.
            bool first = true;
            // Pieces of one send share a line, separated by spaces; on a failure the partial line
            // is ended before the refusal is printed.
            for (;;) {
                const auto piece = payload->next();
                if (!piece) {
                    std::cout << std::endl;
                    return refuse(*piece.error().failure, piece.error().reason);
                }
                if (piece->empty()) break;
                std::cout << (first ? "" : " ") << hexText(*piece);
                first = false;
            }
            std::cout << '\n';
        }
        std::cout.flush();
        return kExitDone;
    }
    if (!targetPlan_)
        return usageError("nothing to do: give --to TARGET to send, or --hex to print the bytes");
    // An empty list succeeds without opening the target.
    if (sends.empty()) return kExitDone;
    if (const auto failed = openTarget()) return *failed;
    std::uint64_t total = 0;
    // The total size of all sends is the progress bar's full length.
    for (const Payload* payload : sends) total += payload->size();
    ProgressBar bar(total);
    BarBreakingNotifier notifier(notifier_, bar);
    const SendOperation operation(*target_->channels, notifier);
    // Sends go in order through sendInTurn, which reports the bytes sent so far to the bar; a
    // failed send gives kExitChannelFailed.
    if (!sendInTurn(operation, target_->record, sends, true,
                    [&bar](std::uint64_t sent, std::uint64_t) { bar.update(sent); }))
        return kExitChannelFailed;
    return kExitDone;
}

int CommandContext::emit(const std::expected<Bytes, MessageId>& built) {
    if (!built) return refuse(built.error());
    return emit(std::vector<Bytes>{*built});
}

// Talks to the printer over one TCP exchange at the given HOST[:PORT], bypassing --to; with --hex
// it only prints the bytes.
int CommandContext::exchangeWith(std::string_view printer, const std::expected<Bytes, MessageId>& built) {
    if (!built) return refuse(built.error());
    if (hex_) return emit(std::vector<Bytes>{*built});
    const auto address = splitHostAndPort(printer);
    if (!address) return usageError("not a printer address (HOST[:PORT]): " + std::string{printer});
    auto options = networkOptions();
    options.port = address->port;
    const SendSegment segment{ByteView{*built}};
    // A failed exchange is shown through the notifier with the network error's message.
    if (const auto result = tcpExchange(address->host, std::span{&segment, 1}, options); !result) {
        notifier_.show({NoticeKind::Error, "PO_GSTR_SEND_TCP_DATA_ERROR", result.error().message()});
        return kExitChannelFailed;
    }
    return kExitDone;
}

int CommandContext::refuse(MessageId message, const std::string& detail) {
    // The detail, when given, follows the message text after a colon; with a capture the line is
    // stored as its refusal instead of printed.
    const std::string line = detail.empty() ? text(message) : text(message) + ": " + detail;
    if (capture_) {
        capture_->refusal = line;
        return kExitRefused;
    }
    std::cerr << line << '\n';
    return kExitRefused;
}

// Same routing as refuse, but with the "kqtool: " prefix on stderr and the usage exit status.
int CommandContext::usageError(const std::string& text) {
    if (capture_) {
        capture_->refusal = text;
        return kExitUsage;
    }
    std::cerr << "kqtool: " << text << '\n';
    return kExitUsage;
}

}  // namespace kq::cli
