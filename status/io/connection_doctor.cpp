/*
 * Finds out why printers cannot be reached by building a DoctorTarget for each one and running the
 * probe that suits its kind. The probe's facts then go to rule functions that turn them into
 * findings. examine picks the probe: device nodes get node and holder checks, USB adds a bus
 * probe, and queues and network hosts have their own. examineLocalPrinters gathers serial,
 * parallel, queue and USB targets, and adds findings for a spooler that could not be listed and
 * for USB devices without a node. It gives a single note when nothing is found.
 */
#include "status/io/connection_doctor.h"

#include <algorithm>

#include "catalog/catalog.h"
#include "connection/io/cups_library.h"
#include "connection/io/os_reason.h"
#include "connection/io/port_enumeration.h"
#include "connection/io/port_name.h"
#include "connection/io/spooler_channel.h"
#include "connection/io/usb_printer_search.h"
#include "status/io/device_probe.h"
#include "status/io/network_probe.h"
#include "status/io/queue_probe.h"
#include "status/model/doctor_rules.h"

namespace kq {
namespace {

// Moves the findings of `more` to the end of `to`, keeping their order.
void append(std::vector<Finding>& to, std::vector<Finding> more) {
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

std::string subjectOf(ConnectionKind kind, const std::string& location, std::uint16_t port) {
    switch (kind) {
        case ConnectionKind::Serial:
            return "serial:" + location;
        case ConnectionKind::Parallel:
            return "parallel:" + location;
        case ConnectionKind::Usb:
            // An empty USB location gives plain "usb", the subject that means the USB printer
            // wherever it is.
            return location.empty() ? "usb" : "usb:" + location;
        case ConnectionKind::Spooler:
            return "cups:" + location;
        case ConnectionKind::Network:
            return "tcp://" + location + (port == kRawPrintPort ? "" : ":" + std::to_string(port));
    }
    // Reached only for a kind value outside the listed cases.
    return location;
}

DoctorTarget doctorTargetFor(const ConnectionRecord& record, const ConnectionSettings& settings) {
    if (record.kind == ConnectionKind::Network) {
        // A network record's host is taken from the settings, not from the record, and the port is
        // always kRawPrintPort.
        const std::string host = settings.printerAddress();
        return {ConnectionKind::Network, host, kRawPrintPort, subjectOf(ConnectionKind::Network, host)};
    }
    // Port names of older records may end in ':'.
    const std::string location =
        record.kind == ConnectionKind::Spooler ? record.target : deviceNameOf(record.target);
    return {record.kind, location, kRawPrintPort, subjectOf(record.kind, location)};
}

std::vector<Finding> ConnectionDoctor::examineDevice(const DoctorTarget& target,
                                                     std::string_view group) const {
    const NodeFacts node = probeNode(target.location);
    std::vector<Finding> findings = nodeFindings(target.subject, node, group);
    // Processes holding the node are looked up only when the node exists; otherwise the node
    // findings alone explain it.
    if (node.exists)
        append(findings,
               holderFindings(target.subject, target.location, probeHolders(target.location, options_.proc)));
    return findings;
}

std::vector<Finding> ConnectionDoctor::examineUsb(const DoctorTarget& target) const {
    std::vector<Finding> findings;
    // An empty location skips the node checks, but the USB bus probe runs either way.
    if (!target.location.empty()) findings = examineDevice(target, kPrinterGroup);
    append(findings, usbFindings(target.subject, probeUsb(options_.sys, options_.udevRuleDirs)));
    return findings;
}

std::vector<Finding> ConnectionDoctor::examine(const DoctorTarget& target) const {
    switch (target.kind) {
        case ConnectionKind::Serial:
            return examineDevice(target, kSerialGroup);
        case ConnectionKind::Parallel:
            return examineDevice(target, kPrinterGroup);
        case ConnectionKind::Usb:
            return examineUsb(target);
        case ConnectionKind::Spooler:
            return queueFindings(target.subject, probeQueue(target.location));
        case ConnectionKind::Network:
            return networkFindings(target.subject,
                                   probeNetwork(target.location, target.port, options_.connectTimeout));
    }
    return {};
}

std::vector<Finding> ConnectionDoctor::examineLocalPrinters() const {
    std::vector<DoctorTarget> targets;
    for (const auto& port : enumeratePorts({"/dev", options_.sys}))
        if (port.kind == ConnectionKind::Serial || port.kind == ConnectionKind::Parallel)
            targets.push_back(
                {port.kind, port.devicePath, kRawPrintPort, subjectOf(port.kind, port.devicePath)});
    const QueueListing queues = listSpoolerQueues();
    // When listing failed, value_or gives no queues, so no queue targets are added and the failure
    // is reported below instead.
    for (const auto& queue : queues.value_or(std::vector<std::string>{}))
        targets.push_back(
            {ConnectionKind::Spooler, queue, kRawPrintPort, subjectOf(ConnectionKind::Spooler, queue)});
    for (const auto& node : findUsbPrinters())
        targets.push_back({ConnectionKind::Usb, node, kRawPrintPort, subjectOf(ConnectionKind::Usb, node)});

    std::vector<Finding> findings;
    if (!queues) {
        // A print server that did not answer hides whatever queues it has;
        // so does a missing client library, which needs another fix.
        QueueFacts silent;
        // The error goes in as a server error when the client library is available and as a
        // library error otherwise, and is reported under the subject "cups:".
        if (cupsLibrary())
            silent.serverError = queues.error();
        else
            silent.libraryError = queues.error();
        append(findings, queueFindings(subjectOf(ConnectionKind::Spooler, ""), silent));
    }
    for (const auto& target : targets) append(findings, examine(target));
    const bool usbNode =
        std::ranges::any_of(targets, [](const auto& t) { return t.kind == ConnectionKind::Usb; });
    // The bus is probed here only when no USB target exists, since examineUsb has already probed
    // it for those; devices found this way are reported under "usb".
    if (!usbNode) {
        // Without a node the USB printer may still be plugged in, unserved.
        const UsbFacts usb = probeUsb(options_.sys, options_.udevRuleDirs);
        if (!usb.devices.empty()) append(findings, usbFindings("usb", usb));
    }
    // The note has an empty subject because it concerns no particular printer.
    if (findings.empty()) findings.push_back({"", Verdict::Note, text("PO_GSTR_DOCTOR_NO_PRINTERS"), {}});
    return findings;
}

}  // namespace kq
