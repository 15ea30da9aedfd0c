#pragma once
// Reading a printer's status through a TARGET of --to (or a printer list).
// The target is opened only as far as a status read needs: a file: or
// parallel: target and a cups: queue refuse at once, and nothing is written
// to them.

#include <expected>
#include <string>
#include <string_view>

#include "cli/target.h"
#include "status/model/status_query.h"

namespace kq::cli {

// Why the status was not read: a malformed TARGET (exit 2) or a failed read
// (exit 3); `message` is what kqtool prints.
struct StatusTargetError {
    int exitStatus;
    std::string message;
};

std::expected<PrinterStatus, StatusTargetError> readStatusOf(std::string_view target,
                                                             const TcpExchangeOptions& network);

}  // namespace kq::cli
