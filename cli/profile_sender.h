#pragma once
// Sends a built profile to one printer: its commands in order through the
// printer's TARGET, stopping at the first failure so a printer is never left
// with later settings on top of one that did not arrive.

#include <cstddef>
#include <string>
#include <vector>

#include "cli/profile_builder.h"
#include "connection/io/tcp_exchange.h"

namespace kq::cli {

struct PrinterOutcome {
    std::string target;
    std::size_t commandsSent = 0;
    int exitStatus = 0;  // 0 done, 2 malformed TARGET, 3 the target or a send failed
    std::string reason;  // why it failed, as kqtool would print it
};

PrinterOutcome sendProfileTo(const std::string& target, const std::vector<BuiltStep>& steps,
                             const TcpExchangeOptions& network);

}  // namespace kq::cli
