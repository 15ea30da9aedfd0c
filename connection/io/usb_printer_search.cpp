/*
 * Lists the usblp device nodes of the receipt printer by asking udev for every device in the
 * usbmisc subsystem, keeping those whose name starts with "lp", that have a device node, and whose
 * enclosing USB device carries the expected vendor and product attributes. findUsbPrinter simply
 * takes the first node of that list.
 */
#include "connection/io/usb_printer_search.h"

#include <strings.h>

#include "connection/io/udev_handles.h"

namespace kq {
namespace {

// The length test is needed because strncasecmp compares only expected.size() characters, so
// "0fe6x" would otherwise match as a prefix; a missing attribute (null) never matches.
bool equalsIgnoringCase(const char* value, std::string_view expected) {
    return value != nullptr && std::string_view{value}.size() == expected.size() &&
           ::strncasecmp(value, expected.data(), expected.size()) == 0;
}

// usbmisc also holds other class drivers' nodes (hiddev, for one).
bool isPrinterNode(udev_device* device) {
    const char* name = udev_device_get_sysname(device);
    // "lp0" or "lp12" pass, "hiddev0" does not.
    return name != nullptr && std::string_view{name}.starts_with("lp");
}

bool isOurPrinter(udev_device* device) {
    // Owned by `device`, not to be released here.
    udev_device* usb = udev_device_get_parent_with_subsystem_devtype(device, "usb", "usb_device");
    return usb != nullptr &&
           equalsIgnoringCase(udev_device_get_sysattr_value(usb, "idVendor"), kUsbPrinterVendor) &&
           equalsIgnoringCase(udev_device_get_sysattr_value(usb, "idProduct"), kUsbPrinterProduct);
}

}  // namespace

std::vector<std::string> findUsbPrinters() {
    std::vector<std::string> found;
    UdevPtr context{udev_new()};
    // A missing udev context or a failed scan gives an empty list, the same answer as no printer
    // found.
    if (!context) return found;
    UdevEnumeratePtr enumeration{udev_enumerate_new(context.get())};
    if (!enumeration || udev_enumerate_add_match_subsystem(enumeration.get(), "usbmisc") < 0 ||
        udev_enumerate_scan_devices(enumeration.get()) < 0)
        return found;

    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumeration.get())) {
        UdevDevicePtr device{udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(entry))};
        if (!device || !isPrinterNode(device.get())) continue;
        // A device without a node is skipped, since there would be nothing to open; the parent
        // lookup runs only after the cheaper name and node checks.
        const char* node = udev_device_get_devnode(device.get());
        if (node != nullptr && isOurPrinter(device.get())) found.emplace_back(node);
    }
    return found;
}

std::optional<std::string> findUsbPrinter() {
    auto printers = findUsbPrinters();
    if (printers.empty()) return std::nullopt;
    return std::move(printers.front());
}

}  // namespace kq
