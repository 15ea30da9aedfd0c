#pragma once
// A CUPS queue as the doctor sees it: whether it exists, is enabled, accepts
// jobs, and passes the bytes through unchanged (a raw queue has no PPD, so
// no filter touches the data). Asks the server; changes nothing.

#include <string>

#include "status/model/doctor_facts.h"

namespace kq {

QueueFacts probeQueue(const std::string& queue);

}  // namespace kq
