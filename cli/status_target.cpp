#include "cli/status_target.h"

#include "connection/model/connection_settings.h"
#include "status/io/system_status_reader.h"
#include "status/model/status_text.h"

namespace kq::cli {

std::expected<PrinterStatus, StatusTargetError> readStatusOf(std::string_view target,
                                                             const TcpExchangeOptions& network) {
    // Each target has its own address and line settings: fleets read in parallel.
    ConnectionSettings settings;
    StatusReaderOptions options;
    options.connectTimeout = network.connectTimeout;
    ConnectionRecord record;
    if (target.starts_with("file:")) {
        // Opening would empty the file; a file answers nothing anyway.
        record = {ConnectionKind::Parallel, std::string{target.substr(5)}};
    } else if (target.starts_with("tcp://")) {
        const auto address = splitHostAndPort(target.substr(6));
        if (!address)
            return std::unexpected(
                StatusTargetError{2, "tcp:// needs a host and an optional port 1..65535: tcp://HOST[:PORT]"});
        settings.setPrinterAddress(address->host);
        options.port = address->port;
        record = {ConnectionKind::Network, "Ethernet"};
    } else {
        // The environment holds `settings` by reference, so whatever the opener fills in (an
        // address, line settings) reaches the reader built below.
        TargetEnvironment environment{settings, network};
        auto plan = parseTarget(target);
        // Parse and open errors keep their own exit status (2 or 3); only a failed read below is
        // forced to 3.
        if (!plan) return std::unexpected(StatusTargetError{plan.error().exitStatus, plan.error().message});
        auto opened = plan->open(environment);
        if (!opened)
            return std::unexpected(StatusTargetError{opened.error().exitStatus, opened.error().message});
        // Only the record is kept; the opened channel provider is destroyed at the end of this
        // block.
        record = opened->record;
    }
    SystemStatusReader reader(settings, options);
    auto status = reader.read(record);
    if (!status) return std::unexpected(StatusTargetError{3, failureText(status.error())});
    return *std::move(status);
}

}  // namespace kq::cli
