#pragma once
// Found printers as kqtool prints them for scripts: one JSON array of
// {"mac": "00:1B:2C:3D:4E:5F", "ip": ..., "mask": ..., "gateway": ...}.
// (Apart from the commands: Qt's headers define `emit`, which the command
// context uses as a name.)

#include <string>
#include <vector>

#include "netprinters/model/found_printer.h"

namespace kq::cli {

// One line, without the trailing newline.
std::string foundPrintersJson(const std::vector<FoundPrinter>& printers);

}  // namespace kq::cli
