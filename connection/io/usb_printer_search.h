#pragma once
// Finding the USB receipt printer: a usblp node (/dev/usb/lpN) whose USB
// device has vendor 0FE6 and product 811E.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

inline constexpr std::string_view kUsbPrinterVendor = "0fe6";
inline constexpr std::string_view kUsbPrinterProduct = "811e";

// The matching printers' device nodes, in udev's enumeration order.
std::vector<std::string> findUsbPrinters();

// The first matching printer's device node; none when no printer matches or
// udev cannot be asked.
std::optional<std::string> findUsbPrinter();

}  // namespace kq
