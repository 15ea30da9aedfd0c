#pragma once
// The shared state of one kqtool run: the global options, the target, the send
// operation and the notifier. Commands register an action; the action builds
// the bytes and hands them to emit(), which prints them (--hex) or sends them
// (--to), and gives the exit status.

#include <CLI/CLI.hpp>

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/message_id.h"
#include "cli/target.h"
#include "connection/model/bytes.h"
#include "connection/model/notifier.h"
#include "connection/model/payload.h"

namespace kq {
class ConnectionSettings;
}

namespace kq::cli {

// Exit statuses of kqtool.
inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitChannelFailed = 3;

// What one command would send, or why it refused, when it runs in capture
// mode (a profile's commands are built this way before anything is sent).
struct CapturedCommand {
    std::vector<Bytes> sends;
    std::string refusal;  // the text the command would print; empty when it built
};

class CommandContext {
public:
    explicit CommandContext(Notifier& notifier);
    ~CommandContext();
    CommandContext(const CommandContext&) = delete;
    CommandContext& operator=(const CommandContext&) = delete;

    // --hex, --to TARGET and --verbose on the main program.
    void addGlobalOptions(CLI::App& app);

    // A command whose action runs after the whole command line was parsed.
    CLI::App* addCommand(CLI::App& app, const std::string& name, const std::string& description,
                         std::function<int()> action);

    // A command that only prints what the program knows: --to does not apply,
    // so its target is not opened (and a file: target is not emptied).
    CLI::App* addInfoCommand(CLI::App& app, const std::string& name, const std::string& description,
                             std::function<int()> action);

    // A command that reads the --to TARGET text itself (targetText()) and
    // opens only what it needs: the target is not opened before it runs.
    CLI::App* addTargetCommand(CLI::App& app, const std::string& name, const std::string& description,
                               std::function<int()> action);
    // A command that talks to a printer named by its own options (--printer,
    // or the printers a search finds): --to does not apply, so its target is
    // not opened either.
    CLI::App* addDirectCommand(CLI::App& app, const std::string& name, const std::string& description,
                               std::function<int()> action);

    // Runs the chosen command's action. For a command that sends, the TARGET
    // of --to is read first: a malformed one is a usage error, before the
    // command's own input is looked at.
    int run();

    // From now on emit() keeps the sends in `capture` and refusals keep their
    // text there, instead of printing or sending; no target is opened.
    void captureInto(CapturedCommand& capture) { capture_ = &capture; }
    // Whether `command` was added with addCommand(): it sends through --to.
    bool sendsThroughTarget(const CLI::App* command) const { return sendingCommands_.contains(command); }

    // Prints each send as a hex line (--hex), or sends each through the target,
    // stopping at the first failure (3; the channel's message is on stderr).
    // The target is opened at the run's first send, so nothing touches it
    // before the command was built and found acceptable.
    int emit(const std::vector<Bytes>& sends);
    // The same for payloads, which are streamed rather than held whole (a
    // firmware file); a long transfer shows a progress bar on a terminal. A
    // payload that fails to give its bytes shows its failure and gives 3
    // (1 when only printing).
    int emit(std::span<Payload* const> sends);
    // A builder's result: its refusal (1), or its bytes as one send.
    int emit(const std::expected<Bytes, MessageId>& built);
    // One TCP exchange straight to a network printer at PRINTER (HOST[:PORT],
    // port 9100 when omitted), not through --to; --hex prints the segment
    // instead. A failure shows "Send data to printer fail." with the reason
    // and gives 3; a malformed PRINTER gives 2.
    int exchangeWith(std::string_view printer, const std::expected<Bytes, MessageId>& built);
    // Prints the message's text on stderr, followed by ": " and the detail
    // when there is one, and gives 1.
    int refuse(MessageId message, const std::string& detail = {});
    // Prints "kqtool: <text>" on stderr and gives 2.
    int usageError(const std::string& text);

    bool hex() const { return hex_; }
    // Whether --to was given, so that something is sent.
    bool sends() const { return !targetText_.empty(); }
    // Whether emit() keeps the sends for a profile.
    bool capturing() const { return capture_ != nullptr; }
    // The --to TARGET as given; empty without --to.
    const std::string& targetText() const { return targetText_; }
    bool verbose() const { return verbose_; }
    Notifier& notifier() { return notifier_; }
    ConnectionSettings& settings() { return *settings_; }
    // The network time-outs, and where the exchange's diagnostic lines go
    // (stderr with --verbose, nowhere otherwise: stdout belongs to the output).
    TcpExchangeOptions networkOptions() const;

private:
    CLI::App* addSubcommand(CLI::App& app, const std::string& name, const std::string& description,
                            std::function<int()> action, bool sends);

    Notifier& notifier_;
    std::unique_ptr<ConnectionSettings> settings_;
    bool hex_ = false;
    bool verbose_ = false;
    // Opens the planned target unless it is open already; the exit status
    // when it cannot be used.
    std::optional<int> openTarget();

    std::string targetText_;
    std::optional<TargetPlan> targetPlan_;
    std::optional<Target> target_;
    std::function<int()> action_;
    bool actionSends_ = true;
    CapturedCommand* capture_ = nullptr;
    std::set<const CLI::App*> sendingCommands_;
};

}  // namespace kq::cli
