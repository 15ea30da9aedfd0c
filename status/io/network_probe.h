#pragma once
// Whether a network printer can be reached: the name resolves, a route
// leaves through which local address and interface, and the port accepts a
// connection within the time-out. The connection is closed at once; nothing
// is sent.

#include <chrono>
#include <cstdint>
#include <string>

#include "status/model/doctor_facts.h"

namespace kq {

NetworkFacts probeNetwork(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout);

}  // namespace kq
