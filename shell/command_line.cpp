/*
 * Answers --help and --version by scanning the raw arguments before Qt sees them, printing to
 * stdout and returning status 0; for any other arguments it returns nothing.
 */
#include "shell/command_line.h"

#include <cstdio>
#include <string_view>

#include "kq_version.h"

namespace kq {
namespace {

constexpr const char* kHelp =
    "Usage: KQ-218XPrinterTool [OPTIONS]\n"
    "Configures thermal receipt printers: choose how the printer is reached (USB,\n"
    "a serial or parallel port, a network printer or a CUPS queue), then change the\n"
    "printer's stored settings page by page.\n"
    "\n"
    "Options:\n"
    "  -h,--help                   Print this help message and exit\n"
    "  --version                   Display program version information and exit\n"
    "\n"
    "Qt's own options (-platform, -style, ...) work as in every Qt program. Texts\n"
    "follow the locale (LANGUAGE, LC_ALL, LC_MESSAGES). The exit status is 1 when\n"
    "the window is closed with OK (Enter) and 2 with Cancel (Esc, the close box).\n";

}  // namespace

std::optional<int> answerInformationOptions(std::span<char* const> arguments) {
    // The first element is the program name and is skipped; an empty span is scanned as it is, so
    // zero arguments yield nothing.
    for (const std::string_view argument : arguments.subspan(arguments.empty() ? 0 : 1)) {
        // Arguments after -- are not checked, so "-- --help" opens the window.
        if (argument == "--") break;
        if (argument == "-h" || argument == "--help") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        // The first informational option wins: "--version --help" prints only the version.
        if (argument == "--version") {
            std::puts("KQ-218XPrinterTool " KQ_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace kq
