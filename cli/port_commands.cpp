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
            for (const auto& queue : listSpoolerQueues()) std::cout << "cups:" << queue << '\n';
            for (const auto& printer : findUsbPrinters()) std::cout << "usb:" << printer << '\n';
            std::cout.flush();
            return kExitDone;
        });
}

}  // namespace kq::cli
