/*
 * Finds devices whose sysfs idVendor and idProduct equal kUsbPrinterVendor and kUsbPrinterProduct.
 * For each one it reports the printer-class interfaces with their bound driver and usbmisc node.
 * It also finds the first udev rule file that mentions both ids. Directory listings are sorted so
 * results are stable. Unreadable directories or files count as empty rather than as errors.
 */
#include "status/io/usb_probe.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

#include "connection/io/usb_printer_search.h"

namespace kq {
namespace {

namespace fs = std::filesystem;

std::string lowered(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Reads only the first whitespace-separated word, lowercased; a missing file gives "".
std::string attribute(const fs::path& file) {
    std::ifstream in(file);
    std::string value;
    in >> value;
    return lowered(value);
}

// The printer interfaces (class 07) of one USB device and their drivers.
std::vector<UsbInterfaceFacts> printerInterfaces(const fs::path& device, const std::string& busPath) {
    std::vector<UsbInterfaceFacts> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(device, ec)) {
        const std::string name = entry.path().filename().string();
        // Interface directories are named "<busPath>:<config>.<interface>". The colon keeps bus
        // path "1-1" from matching "1-10:1.0".
        if (!name.starts_with(busPath + ":") || attribute(entry.path() / "bInterfaceClass") != "07") continue;
        UsbInterfaceFacts iface{name, {}, {}};
        std::error_code linkError;
        const fs::path driver = fs::read_symlink(entry.path() / "driver", linkError);
        // The driver link's last component is the driver name; without the link no driver is bound
        // and the field stays "".
        if (!linkError) iface.driver = driver.filename().string();
        // With several usbmisc entries the last one wins; none leaves node "".
        for (const auto& node : fs::directory_iterator(entry.path() / "usbmisc", ec))
            iface.node = "/dev/usb/" + node.path().filename().string();
        found.push_back(std::move(iface));
    }
    std::ranges::sort(found, {}, &UsbInterfaceFacts::name);
    return found;
}

std::optional<std::string> findRule(const std::vector<fs::path>& dirs) {
    for (const auto& dir : dirs) {
        std::error_code ec;
        std::vector<fs::path> rules;
        for (const auto& entry : fs::directory_iterator(dir, ec))
            if (entry.path().extension() == ".rules") rules.push_back(entry.path());
        // Files are sorted within each directory and directories are taken in the given order, so
        // the first match in that order is returned.
        std::ranges::sort(rules);
        for (const auto& rule : rules) {
            std::ifstream in(rule);
            std::ostringstream text;
            text << in.rdbuf();
            // Lowered in the same way attribute() lowers sysfs values, so both are compared
            // against the same constants.
            const std::string content = lowered(text.str());
            // A plain substring test, so any text containing both ids, a comment included, counts
            // as a match.
            if (content.find(kUsbPrinterVendor) != std::string::npos &&
                content.find(kUsbPrinterProduct) != std::string::npos)
                return rule.string();
        }
    }
    return std::nullopt;
}

}  // namespace

UsbFacts probeUsb(const fs::path& sys, const std::vector<fs::path>& ruleDirs) {
    UsbFacts facts;
    std::error_code ec;
    std::vector<fs::path> devices;
    for (const auto& entry : fs::directory_iterator(sys / "bus/usb/devices", ec))
        devices.push_back(entry.path());
    std::ranges::sort(devices);
    for (const auto& link : devices) {
        if (attribute(link / "idVendor") != kUsbPrinterVendor ||
            attribute(link / "idProduct") != kUsbPrinterProduct)
            continue;
        const std::string busPath = link.filename().string();
        std::error_code resolveError;
        // Entries under bus/usb/devices are links; the resolved directory holds the interface
        // subdirectories. If resolution fails, the link itself is listed.
        const fs::path device = fs::canonical(link, resolveError);
        facts.devices.push_back({busPath, printerInterfaces(resolveError ? link : device, busPath)});
    }
    facts.ruleFile = findRule(ruleDirs);
    return facts;
}

}  // namespace kq
