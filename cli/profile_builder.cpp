#include "cli/profile_builder.h"

#include <algorithm>

#include "cli/command_context.h"
#include "cli/commands.h"
#include "settings/model/option_words.h"

namespace kq::cli {
namespace {

// Nothing reaches a printer while a profile is built, so nothing is shown.
class SilentNotifier : public Notifier {
public:
    void show(const Notice&) override {}
};

std::unexpected<ProfileError> refuseAt(SourcePosition at, std::string message) {
    return std::unexpected(ProfileError{at, std::move(message)});
}

// A parse error names the option it is about ("--baud: ..."): point at that
// option's value, or else at the arguments, or else at the command.
SourcePosition placeOf(const std::string& message, const ProfileStep& step) {
    for (const auto& option : step.options)
        if (message.starts_with("--" + option.name.text + ":") ||
            message.starts_with("--" + option.name.text + " "))
            return option.value.at;
    if (!step.arguments.empty() && step.options.empty()) return step.arguments.front().at;
    return step.command.at;
}

std::expected<BuiltStep, ProfileError> buildStep(const ProfileStep& step) {
    // A fresh program per step: the commands keep their option values in the
    // program, and one step's options must not leak into the next.
    SilentNotifier notifier;
    CommandContext context(notifier);
    CapturedCommand captured;
    context.captureInto(captured);
    CLI::App app;
    app.require_subcommand(1);
    registerAllCommands(app, context);

    const std::string& name = step.command.text;
    CLI::App* command = nullptr;
    try {
        command = app.get_subcommand(name);
    } catch (const CLI::OptionNotFound&) {
        return refuseAt(step.command.at, "unknown command " + name);
    }
    if (!context.sendsThroughTarget(command))
        return refuseAt(step.command.at, name + " is not a settings command");

    std::vector<std::string> words{name};
    for (const auto& option : step.options) {
        const CLI::Option* known = command->get_option_no_throw("--" + option.name.text);
        if (known == nullptr || known == command->get_help_ptr())
            return refuseAt(option.name.at, name + ": unknown option " + option.name.text);
        if (known->get_expected_min() == 0) {
            // A flag: true gives it, false leaves it out.
            const std::string& value = option.value.text;
            if (!sameWord(value, "true") && !sameWord(value, "false"))
                return refuseAt(option.value.at, name + ": " + option.name.text + " takes true or false");
            if (sameWord(value, "true")) words.push_back("--" + option.name.text);
        } else {
            // One word, so a value starting with a dash stays a value.
            words.push_back("--" + option.name.text + "=" + option.value.text);
        }
    }
    // After "--" every word is an argument, even one like "-5".
    if (!step.arguments.empty()) words.emplace_back("--");
    for (const auto& argument : step.arguments) words.push_back(argument.text);

    std::ranges::reverse(words);  // CLI11 takes the words last first
    try {
        app.parse(words);
    } catch (const CLI::ParseError& e) {
        const std::string message = e.what();
        return refuseAt(placeOf(message, step), name + ": " + message);
    }
    if (context.run() != kExitDone)
        return refuseAt(
            step.arguments.empty() || !step.options.empty() ? step.command.at : step.arguments.front().at,
            captured.refusal);
    return BuiltStep{name, std::move(captured.sends)};
}

}  // namespace

std::expected<std::vector<BuiltStep>, ProfileError> buildProfile(const Profile& profile) {
    std::vector<BuiltStep> built;
    for (const auto& step : profile.steps) {
        auto one = buildStep(step);
        if (!one) return std::unexpected(one.error());
        built.push_back(std::move(*one));
    }
    return built;
}

}  // namespace kq::cli
