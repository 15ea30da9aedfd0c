/*
 * Expands the --bind and --tcp-port lists into one SimulatorOptions per printer, copied from base.
 * A single address or port is reused for every printer. With more than one printer, the raw log
 * and state file names are numbered through numberedPath().
 */
#include "sim/printer_set.h"

namespace kq::sim {

std::filesystem::path numberedPath(const std::filesystem::path& path, std::size_t number) {
    std::filesystem::path numbered = path;
    // Only the filename is replaced, so the directory is kept. "state" becomes "state-2", and
    // "a.tar.gz" becomes "a.tar-2.gz" because the stem is "a.tar".
    numbered.replace_filename(path.stem().string() + "-" + std::to_string(number) +
                              path.extension().string());
    return numbered;
}

std::expected<std::vector<SimulatorOptions>, std::string> printerSet(
    const SimulatorOptions& base, const std::vector<std::string>& binds,
    const std::vector<std::uint16_t>& ports) {
    const std::vector<std::string> addresses = binds.empty() ? std::vector{base.bindAddress} : binds;
    const std::vector<std::uint16_t> portList = ports.empty() ? std::vector{base.tcpPort} : ports;
    // Sizes 2 and 3 are refused; sizes 1 and 3 give three printers.
    if (addresses.size() != 1 && portList.size() != 1 && addresses.size() != portList.size())
        return std::unexpected("give one --bind, one --tcp-port, or as many of each");
    const std::size_t count = std::max(addresses.size(), portList.size());
    if (count > 1 && base.serialPty) return std::unexpected("--serial-pty serves one printer only");
    std::vector<SimulatorOptions> printers;
    for (std::size_t i = 0; i < count; ++i) {
        SimulatorOptions options = base;
        // A list of size 1 supplies index 0 to every printer.
        options.bindAddress = addresses[addresses.size() == 1 ? 0 : i];
        options.tcpPort = portList[portList.size() == 1 ? 0 : i];
        if (count > 1) {
            if (options.rawLog) options.rawLog = numberedPath(*options.rawLog, i + 1);
            if (options.stateFile) options.stateFile = numberedPath(*options.stateFile, i + 1);
        }
        printers.push_back(std::move(options));
    }
    return printers;
}

}  // namespace kq::sim
