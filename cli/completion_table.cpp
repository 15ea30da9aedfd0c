/*
 * Builds the tab-separated completion table by walking the CLI11 parser itself.
 * writeCompletionTable writes the program's own options, then one command line per visible named
 * subcommand, then each command's options. writeOptions writes each shown option as one line per
 * short and long name, or as one positional line, and recurses into nameless option groups under
 * the same owner. valueKind chooses the KIND column and any choice words from the option's
 * expected value count and type name. registerCompletionCommand adds this as a hidden info
 * command, so printing the table never opens a --to target.
 */
#include "cli/completion_table.h"

#include <algorithm>
#include <iostream>
#include <string>

namespace kq::cli {
namespace {

// The KIND column and, for a choice only, its words already joined by single spaces; otherwise
// words stays empty and the line gets no fifth field.
struct ValueKind {
    std::string kind;
    std::string words;
};

// CLI11 writes a choice's words after the value's type: "TEXT:a|b|c", or
// "TEXT:{a,b,c}" from its own IsMember check. A range ("INT in [1 - 255]")
// has blanks and is no list of words.
ValueKind valueKind(const CLI::Option& option) {
    // A maximum of zero expected values means the option takes no value, so it is a flag whatever
    // its type name says.
    if (option.get_expected_max() == 0) return {"flag", {}};
    const std::string typeName = option.get_type_name();
    const auto colon = typeName.find(':');
    const std::string type = typeName.substr(0, colon);
    if (colon != std::string::npos) {
        std::string words = typeName.substr(colon + 1);
        // Strips CLI11's braces: "TEXT:{a,b,c}" leaves "a,b,c"; "TEXT:a|b|c" has none and is kept
        // as it is.
        if (words.size() >= 2 && words.front() == '{' && words.back() == '}')
            words = words.substr(1, words.size() - 2);
        // The blank test rules out ranges; requiring a | or , rules out a lone word after the
        // colon, which falls through to the type checks below.
        if (!words.empty() && words.find(' ') == std::string::npos &&
            words.find_first_of("|,") != std::string::npos) {
            std::ranges::replace(words, '|', ' ');
            std::ranges::replace(words, ',', ' ');
            return {"choice", words};
        }
    }
    // These checks use only the part before the colon; a type such as "FILE" or any name
    // containing FILE counts as a file.
    if (type == "TARGET") return {"target", {}};
    if (type.find("FILE") != std::string::npos || type == "PNG" || type == "PATH" || type == "PROFILE" ||
        type == "DIR")
        return {"file", {}};
    return {"text", {}};
}

void writeEntry(std::ostream& out, const char* what, const std::string& owner, const std::string& name,
                const ValueKind& kind) {
    out << what << '\t' << owner << '\t' << name << '\t' << kind.kind;
    if (!kind.words.empty()) out << '\t' << kind.words;
    out << '\n';
}

// Hidden entries (no group) are left out, as in the help. Option groups are
// nameless subcommands whose options belong to the command (their own help
// flag is the command's).
void writeOptions(std::ostream& out, const CLI::App& command, const std::string& owner,
                  bool isGroup = false) {
    for (const CLI::Option* option : command.get_options()) {
        // An empty group means hidden; inside an option group its own help flag is skipped because
        // the command's help flag is written already.
        if (option->get_group().empty() || (isGroup && option == command.get_help_ptr())) continue;
        const auto kind = valueKind(*option);
        // Only a positional with no short or long name is written as positional; one that has
        // names is written under those names as an option.
        if (option->get_positional() && option->get_lnames().empty() && option->get_snames().empty()) {
            writeEntry(out, "positional", owner, option->get_name(), kind);
            continue;
        }
        for (const auto& name : option->get_snames()) writeEntry(out, "option", owner, "-" + name, kind);
        for (const auto& name : option->get_lnames()) writeEntry(out, "option", owner, "--" + name, kind);
    }
    // Nameless subcommands are option groups, so their options are written under the same owner
    // with isGroup set.
    for (const CLI::App* group :
         command.get_subcommands([](const CLI::App* sub) { return sub->get_name().empty(); }))
        writeOptions(out, *group, owner, true);
}

}  // namespace

void writeCompletionTable(const CLI::App& program, std::ostream& out) {
    writeOptions(out, program, program.get_name());
    // A named subcommand with an empty group is hidden, like __complete itself, and gets no
    // command line.
    const auto commands = program.get_subcommands(
        [](const CLI::App* sub) { return !sub->get_name().empty() && !sub->get_group().empty(); });
    // Every command line comes before any command's options.
    for (const CLI::App* command : commands) out << "command\t" << command->get_name() << '\n';
    for (const CLI::App* command : commands) writeOptions(out, *command, command->get_name());
}

void registerCompletionCommand(CLI::App& program, CommandContext& context) {
    // An info command, so --to is not opened; the empty group then hides it from the help and from
    // this table.
    context
        .addInfoCommand(program, "__complete", "Describe the command line for shell completion",
                        [&program] {
                            writeCompletionTable(program, std::cout);
                            std::cout.flush();
                            return kExitDone;
                        })
        ->group("");
}

}  // namespace kq::cli
