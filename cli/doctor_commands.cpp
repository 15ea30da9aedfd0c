// `doctor`: why a printer cannot be reached, and what fixes it. Reads only.

// Before Qt: its emit macro would clash with CommandContext::emit.
#include "cli/commands.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <iostream>
#include <memory>

#include "catalog/catalog.h"
#include "cli/target.h"
#include "connection/io/usb_printer_search.h"
#include "status/io/connection_doctor.h"

namespace kq::cli {
namespace {

// The printer a --to TARGET names, without opening it: a serial port keeps
// its line settings and a file: target is not emptied.
std::expected<DoctorTarget, std::string> doctorTargetOf(std::string_view text) {
    // Shared by the device kinds: an empty location is refused, otherwise the location is the
    // path, with kRawPrintPort as the port and subjectOf naming the subject.
    const auto device = [&](ConnectionKind kind,
                            std::string_view location) -> std::expected<DoctorTarget, std::string> {
        if (location.empty()) return std::unexpected("a device is missing in '" + std::string{text} + "'");
        const std::string path{location};
        return DoctorTarget{kind, path, kRawPrintPort, subjectOf(kind, path)};
    };
    // The text after the six-character scheme goes to splitHostAndPort, and the whole target text
    // becomes the subject.
    if (text.starts_with("tcp://")) {
        const auto address = splitHostAndPort(text.substr(6));
        if (!address)
            return std::unexpected("tcp:// needs a host and an optional port 1..65535: tcp://HOST[:PORT]");
        return DoctorTarget{ConnectionKind::Network, address->host, address->port, std::string{text}};
    }
    if (text.starts_with("serial:"))
        return device(ConnectionKind::Serial, text.substr(7, text.find('?') - 7));
    if (text.starts_with("parallel:")) return device(ConnectionKind::Parallel, text.substr(9));
    if (text.starts_with("cups:")) return device(ConnectionKind::Spooler, text.substr(5));
    // Bare "usb" looks the printer up; when none is found the node is empty and still goes to the
    // examiner rather than being refused.
    if (text == "usb") {
        const std::string node = findUsbPrinter().value_or("");
        return DoctorTarget{ConnectionKind::Usb, node, kRawPrintPort, subjectOf(ConnectionKind::Usb, node)};
    }
    // An explicit device goes through the device rule, so "usb:" with nothing after it is refused.
    if (text.starts_with("usb:")) return device(ConnectionKind::Usb, text.substr(4));
    // The list names file:PATH although this function does not accept it, because the command
    // answers file: targets itself before calling here.
    return std::unexpected(
        "unknown target '" + std::string{text} +
        "' (tcp://HOST[:PORT], serial:DEVICE, parallel:DEVICE, usb[:DEVICE], cups:QUEUE, file:PATH)");
}

}  // namespace

void registerDoctorCommands(CLI::App& app, CommandContext& context) {
    // Shared with the action, which runs after parsing has set the flag and after this function
    // has returned.
    auto json = std::make_shared<bool>(false);
    auto* doctor = context.addTargetCommand(
        app, "doctor", "Say why a printer cannot be reached and what fixes it (reads only, changes nothing)",
        [json, &context] {
            std::vector<Finding> findings;
            const std::string& target = context.targetText();
            const ConnectionDoctor examiner;
            // No --to examines every local printer instead of one.
            if (target.empty()) {
                findings = examiner.examineLocalPrinters();
            } else if (target.starts_with("file:")) {
                findings.push_back({target, Verdict::Note, text("PO_GSTR_DOCTOR_FILE"), {}});
            } else {
                const auto parsed = doctorTargetOf(target);
                // A malformed target gives the usage status 2 and prints nothing on stdout.
                if (!parsed) return context.usageError(parsed.error());
                findings = examiner.examine(*parsed);
            }
            if (*json) {
                QJsonArray rows;
                for (const auto& finding : findings) rows.append(findingJson(finding));
                std::cout << QJsonDocument(rows).toJson(QJsonDocument::Compact).toStdString() << '\n';
            } else {
                for (const auto& finding : findings) std::cout << findingLine(finding) << '\n';
            }
            std::cout.flush();
            // The status is 3 when any finding is a problem, with or without --json, so scripts
            // can test it.
            return anyProblem(findings) ? kExitChannelFailed : kExitDone;
        });
    doctor->add_flag("--json", *json, "Print JSON: [{\"target\", \"verdict\", \"finding\", \"fix\"}]");
    doctor->footer(
        "Without --to: every local printer that `kqtool ports` lists. Checks device nodes (owner, group, "
        "mode, write access, the group to join), programs holding a device open, the USB printer's driver "
        "and udev rule, a network printer's route and port, a CUPS queue's state or a missing CUPS client "
        "library. Exit status: 0 nothing wrong found, 3 a problem found.");
}

}  // namespace kq::cli
