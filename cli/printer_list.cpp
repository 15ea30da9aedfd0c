#include "cli/printer_list.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace kq::cli {
namespace {

std::string trimmed(std::string line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::string> parsePrinterList(const std::string& text) {
    std::vector<std::string> targets;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // A comment runs from # at the start or after a blank to the end of
        // the line; a # inside a target (a queue name) stays.
        for (std::size_t at = line.find('#'); at != std::string::npos; at = line.find('#', at + 1))
            if (at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t') {
                line.erase(at);
                break;
            }
        if (auto target = trimmed(line); !target.empty()) targets.push_back(std::move(target));
    }
    return targets;
}

std::expected<std::vector<std::string>, std::string> readPrinterList(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::unexpected("cannot read " + file.string() + ": " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    auto targets = parsePrinterList(text.str());
    if (targets.empty()) return std::unexpected("no printers in " + file.string());
    return targets;
}

}  // namespace kq::cli
