// `ports`: where this machine can send, one --to TARGET a line.

#include <iostream>

#include "cli/commands.h"
#include "connection/io/port_enumeration.h"
#include "connection/io/spooler_channel.h"
#include "connection/io/usb_printer_search.h"

namespace kq::cli {

void registerPortCommands(CLI::App& app, CommandContext& context) {
    context.addInfoCommand(
        app, "ports", "List serial and parallel ports, CUPS queues and USB printers as --to targets", [] {
            for (const auto& port : enumeratePorts()) {
                if (port.kind == ConnectionKind::Serial) std::cout << "serial:" << port.devicePath << '\n';
                if (port.kind == ConnectionKind::Parallel)
                    std::cout << "parallel:" << port.devicePath << '\n';
            }
            // A print server that does not answer leaves the list incomplete:
            // the rest is still listed, and the exit status says so.
            int status = kExitDone;
            if (const auto queues = listSpoolerQueues()) {
                for (const auto& queue : *queues) std::cout << "cups:" << queue << '\n';
            } else {
                std::cout.flush();
                std::cerr << queues.error() << '\n';
                status = kExitChannelFailed;
            }
            for (const auto& printer : findUsbPrinters()) std::cout << "usb:" << printer << '\n';
            std::cout.flush();
            return status;
        });
}

}  // namespace kq::cli
