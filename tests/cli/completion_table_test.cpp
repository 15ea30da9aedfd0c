/*
 * Checks the tab-separated output of writeCompletionTable for a small CLI11 program. There is one
 * row per option name, per subcommand and per positional, and each row gives the kind of word it
 * takes.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/completion_table.h"

namespace kq::cli {
namespace {

// A made-up program with every kind of entry the completion must tell apart.
TEST(CompletionTable, DescribesCommandsOptionsAndTheWordsTheyTake) {
    CLI::App program{"", "tool"};
    program.set_help_flag("-h,--help");
    std::string text;
    bool flag = false;
    int number = 0;
    program.add_option("--to", text)->type_name("TARGET");
    auto* command = program.add_subcommand("print", "Prints");
    command->add_flag("-q,--quiet", flag);
    command->add_option("--colour", text)->check(CLI::IsMember({"red", "green"}));
    command->add_option("--side", text)
        ->check(CLI::Validator([](std::string&) { return std::string{}; }, "left|right"));
    command->add_option("--copies", number)->check(CLI::Range(1, 9));
    command->add_option("--preview", text)->type_name("PNG");
    // An empty group hides the option, and it has no row in the expected table. The hidden
    // subcommand below is left out in the same way.
    command->add_option("--secret", text)->group("");
    command->add_option_group("one of")->add_option("--logo", text)->type_name("FILE");
    command->add_option("what", text)->check(CLI::IsMember({"page", "logo"}));
    command->add_option("files", text)->type_name("FILE");
    program.add_subcommand("hidden", "")->group("");
    program.add_subcommand("stop", "Stops");

    std::ostringstream table;
    writeCompletionTable(program, table);
    // Rows come in this order: program options, then visible commands, then each command's own
    // options. Within print, plain options come before positionals, and the option group's --logo
    // comes last. A range check gives plain text, and a validator's name such as left|right
    // becomes a choice list. The FILE and PNG type names both give file.
    EXPECT_EQ(table.str(),
              "option\ttool\t-h\tflag\n"
              "option\ttool\t--help\tflag\n"
              "option\ttool\t--to\ttarget\n"
              "command\tprint\n"
              "command\tstop\n"
              "option\tprint\t-h\tflag\n"
              "option\tprint\t--help\tflag\n"
              "option\tprint\t-q\tflag\n"
              "option\tprint\t--quiet\tflag\n"
              "option\tprint\t--colour\tchoice\tred green\n"
              "option\tprint\t--side\tchoice\tleft right\n"
              "option\tprint\t--copies\ttext\n"
              "option\tprint\t--preview\tfile\n"
              "positional\tprint\twhat\tchoice\tpage logo\n"
              "positional\tprint\tfiles\tfile\n"
              "option\tprint\t--logo\tfile\n"
              "option\tstop\t-h\tflag\n"
              "option\tstop\t--help\tflag\n");
}

}  // namespace
}  // namespace kq::cli
