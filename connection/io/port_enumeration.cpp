#include "connection/io/port_enumeration.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

namespace kq {
namespace fs = std::filesystem;
namespace {

// The number after `prefix` when `name` is prefix + decimal digits only.
std::optional<unsigned> numberAfter(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    return names;
}

// Names of the form prefix + number, in numeric order.
std::vector<std::string> numbered(const std::vector<std::string>& names, std::string_view prefix) {
    std::vector<std::pair<unsigned, std::string>> found;
    for (const auto& name : names)
        if (const auto n = numberAfter(name, prefix)) found.emplace_back(*n, name);
    std::ranges::sort(found);
    std::vector<std::string> out;
    for (auto& [n, name] : found) out.push_back(std::move(name));
    return out;
}

bool present(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

// The kernel registers every legacy 8250 port whether or not a UART answers;
// those without one have type 0 (PORT_UNKNOWN) and cannot be used.
bool isRealLegacyPort(const fs::path& ttyDir) {
    if (!present(ttyDir / "device" / "driver")) return false;
    std::ifstream typeFile(ttyDir / "type");
    int type = -1;
    if (typeFile >> type) return type != 0;
    return true;
}

}  // namespace

std::vector<PortEntry> enumeratePorts(const DeviceRoots& roots) {
    std::vector<PortEntry> ports;
    auto add = [&](ConnectionKind kind, const std::string& name) {
        const fs::path node = roots.dev / name;
        if (!present(node)) return;
        ports.push_back({kind, node.string(), node.string()});
    };

    const fs::path ttyClass = roots.sys / "class" / "tty";
    const auto ttys = namesIn(ttyClass);
    for (const auto& name : numbered(ttys, "ttyS"))
        if (isRealLegacyPort(ttyClass / name)) add(ConnectionKind::Serial, name);
    // USB adapters, USB CDC devices, on-chip UARTs, Bluetooth serial links
    // (portable printers paired with rfcomm).
    for (const auto prefix : {"ttyUSB", "ttyACM", "ttyAMA", "rfcomm"})
        for (const auto& name : numbered(ttys, prefix)) add(ConnectionKind::Serial, name);

    for (const auto& name : numbered(namesIn(roots.dev), "lp")) add(ConnectionKind::Parallel, name);

    ports.push_back({ConnectionKind::Network, kEthernetEntry, kEthernetEntry});
    return ports;
}

}  // namespace kq
