// The black mark page as a command: blackmark. Free-text numbers go to the
// builder as typed, so they are refused exactly as the page refuses them.

#include <memory>

#include "cli/commands.h"
#include "cli/numbers.h"
#include "cli/settings_choices.h"
#include "settings/model/black_mark_commands.h"

namespace kq::cli {

void registerBlackMarkCommands(CLI::App& app, CommandContext& context) {
    using Action = BlackMarkAction;
    // The action word is required; mm stays unset unless given and is kept as text, so the builder
    // does the range check.
    struct Options {
        Action action = Action::Enable;
        std::optional<std::string> mm;
    };
    auto o = std::make_shared<Options>();
    auto* command = context.addCommand(
        app, "blackmark", "Black-mark sensing, mark geometry and positions, tests", [o, &context] {
            const BlackMarkInput defaults;
            // Relies on the enum's order: Length and every action after it take MM. Example:
            // "blackmark next-cut 5" is a usage error, while "blackmark width 5" is passed on.
            const bool takesValue = o->action >= Action::Length;
            if (o->mm && !takesValue)
                return context.usageError(
                    "blackmark: only length, width, print-offset and cut-offset take MM");
            switch (o->action) {
                case Action::Enable:
                    return context.emit(buildBlackMarkEnable());
                case Action::Disable:
                    return context.emit(buildBlackMarkDisable());
                case Action::NextMark:
                    return context.emit(buildNextBlackMark());
                case Action::NextCut:
                    return context.emit(buildNextCut());
                case Action::Length:
                    // Without MM the page's own default from BlackMarkInput is sent.
                    return context.emit(buildBlackMarkLength(o->mm.value_or(defaults.length)));
                case Action::Width:
                    return context.emit(buildBlackMarkWidth(o->mm.value_or(defaults.width)));
                case Action::PrintOffset:
                    return context.emit(buildPrintStartOffset(o->mm.value_or(defaults.printOffset)));
                case Action::CutOffset:
                    // CutOffset leaves the switch, so the call below serves it and every path
                    // through the lambda ends in a return.
                    break;
            }
            return context.emit(buildCutOffset(o->mm.value_or(defaults.cutOffset)));
        });
    addTokenOption(*command, "action", o->action, tokensOf(kBlackMarkActionWords),
                   "enable|disable|next-mark|next-cut, or length|width|print-offset|cut-offset MM")
        ->required();
    // Optional second positional, passed through hexAsDecimal before it is stored as text.
    command->add_option("mm", o->mm, "Millimetres (the page's default: length 300, width 10, offsets 0)")
        ->transform(hexAsDecimal());
}

}  // namespace kq::cli
