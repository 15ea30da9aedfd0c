#pragma once
// A logo definition whose parts arrive in separate deliveries: the simulator
// hands each delivery to it first.

#include <string>
#include <vector>

#include "connection/model/bytes.h"
#include "sim/printer_state.h"

namespace kq::sim {

// Takes from the front of `bytes` what a definition in progress still
// expects, and gives the lines of what it completed.
std::vector<std::string> continueLogoDefinition(ByteView& bytes, PrinterState& state);

}  // namespace kq::sim
