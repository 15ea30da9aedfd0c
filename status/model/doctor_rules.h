#pragma once
// The connection doctor's judgement: facts in, findings out, each problem
// with the command that fixes it. Nothing here touches the machine.

#include <string>
#include <string_view>
#include <vector>

#include "status/model/doctor_facts.h"
#include "status/model/doctor_finding.h"

namespace kq {

// Whether the node exists and this user may write to it; `group` is the
// group that usually owns such nodes (dialout, lp), named when the node's
// own group is not a help.
std::vector<Finding> nodeFindings(const std::string& subject, const NodeFacts& node, std::string_view group);

// Whether another program holds the node open, and how to make it let go.
std::vector<Finding> holderFindings(const std::string& subject, const std::string& path,
                                    const HolderFacts& holders);

std::vector<Finding> usbFindings(const std::string& subject, const UsbFacts& usb);

std::vector<Finding> networkFindings(const std::string& subject, const NetworkFacts& network);

std::vector<Finding> queueFindings(const std::string& subject, const QueueFacts& queue);

}  // namespace kq
