#pragma once

#include <string>
#include <string_view>

namespace kq {

// The device a port entry opens: its name without a trailing ':' ("COM3:"
// style names from older records open as "COM3"), otherwise the whole name.
inline std::string deviceNameOf(std::string_view portName) {
    if (!portName.empty() && portName.back() == ':') portName.remove_suffix(1);
    return std::string{portName};
}

// The detail text of a write that ended early without an error.
inline std::string shortWriteReason(std::size_t written, std::size_t wanted) {
    return std::to_string(written) + " of " + std::to_string(wanted) + " bytes written";
}

}  // namespace kq
