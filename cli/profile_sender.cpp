#include "cli/profile_sender.h"

#include <algorithm>

#include "catalog/catalog.h"
#include "cli/target.h"
#include "connection/model/connection_settings.h"
#include "connection/model/send_operation.h"

namespace kq::cli {
namespace {

// Keeps the first failure's text for the result table instead of printing it
// at once: several printers are served together and their lines would mix.
class FirstFailure : public Notifier {
public:
    void show(const Notice& notice) override {
        if (notice.kind != NoticeKind::Error || !reason.empty()) return;
        reason = text(notice.message);
        if (!notice.detail.empty()) reason += ": " + notice.detail;
    }
    std::string reason;
};

}  // namespace

PrinterOutcome sendProfileTo(const std::string& target, const std::vector<BuiltStep>& steps,
                             const TcpExchangeOptions& network) {
    PrinterOutcome outcome;
    outcome.target = target;
    // Each printer its own settings: openers store the address and line
    // settings there, and printers are served at the same time.
    ConnectionSettings settings;
    TargetEnvironment environment{settings, network};
    auto plan = parseTarget(target);
    if (!plan) {
        outcome.exitStatus = plan.error().exitStatus;
        outcome.reason = plan.error().message;
        return outcome;
    }
    // Nothing to send leaves the target untouched (a file: is not emptied).
    if (std::ranges::all_of(steps, [](const BuiltStep& step) { return step.sends.empty(); })) {
        outcome.commandsSent = steps.size();
        return outcome;
    }
    auto opened = plan->open(environment);
    if (!opened) {
        outcome.exitStatus = opened.error().exitStatus;
        outcome.reason = opened.error().message;
        return outcome;
    }
    FirstFailure failure;
    const SendOperation operation(*opened->channels, failure);
    for (const auto& step : steps) {
        for (const auto& bytes : step.sends) {
            if (!operation.send(opened->record, bytes, true)) {
                outcome.exitStatus = 3;
                outcome.reason = failure.reason.empty() ? "the send failed" : failure.reason;
                return outcome;
            }
        }
        ++outcome.commandsSent;
    }
    return outcome;
}

}  // namespace kq::cli
