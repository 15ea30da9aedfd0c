#pragma once
// The operating system's words for a failure, as the operator sees them in the
// detail text of a message. A permission refusal also says which group the
// operator's account has to join, since that is nearly always the fix.

#include <string>
#include <string_view>

namespace kq {

// Groups that own the device nodes on Debian and its relatives.
inline constexpr std::string_view kSerialGroup = "dialout";
inline constexpr std::string_view kPrinterGroup = "lp";

// strerror(err); for EACCES with a group: "Permission denied (join the group dialout)".
std::string osReason(int err, std::string_view group = {});

}  // namespace kq
