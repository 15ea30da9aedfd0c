#pragma once
// The command line described for shell completion, read from the parser
// itself so the completion never falls behind the program. kqtool prints it
// with its hidden `__complete` command; the bash completion reads it.
//
// One line per entry, fields separated by tabs:
//   command     NAME
//   option      OWNER  NAME  KIND  [WORDS]   (OWNER: a command, or the program's name)
//   positional  OWNER  NAME  KIND  [WORDS]   (in the order they are filled)
// KIND: flag (takes no value), choice (one of WORDS, separated by spaces),
// file, target (a --to TARGET) or text.

#include <CLI/CLI.hpp>

#include <ostream>

#include "cli/command_context.h"

namespace kq::cli {

void writeCompletionTable(const CLI::App& program, std::ostream& out);

// Adds the hidden `__complete` command that prints the table of `program`.
void registerCompletionCommand(CLI::App& program, CommandContext& context);

}  // namespace kq::cli
