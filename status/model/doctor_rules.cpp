/*
 * Turns facts already gathered about a device node, the programs holding it, USB devices, a
 * network target and a spooler queue into lists of findings. Each finding is marked ok, problem or
 * note, and its text and fix come from the message catalog through text(). Each public function
 * works only from its arguments and the catalog, and every finding it returns carries the given
 * subject. Some checks stop at the first blocking fact and return that single problem; the rest
 * add one finding per check. The three small helpers fix the verdict, so callers only choose
 * texts.
 */
#include "status/model/doctor_rules.h"

#include "catalog/text_arguments.h"

namespace kq {
namespace {

// An ok finding never carries a fix, so the last member is left empty.
Finding ok(const std::string& subject, std::string text) {
    return {subject, Verdict::Ok, std::move(text), {}};
}

Finding problem(const std::string& subject, std::string text, std::string fix) {
    return {subject, Verdict::Problem, std::move(text), std::move(fix)};
}

// The fix defaults to empty, so a note can be purely informational, like the route note in
// networkFindings.
Finding note(const std::string& subject, std::string text, std::string fix = {}) {
    return {subject, Verdict::Note, std::move(text), std::move(fix)};
}

// How to make a known program let go of a device.
std::string releaseFix(const ProcessHolder& holder) {
    // Holders are matched by exact process name except for the prefix test below. Only the last
    // two texts receive the name and pid, because in those cases the user must find that
    // particular process.
    const std::string pid = std::to_string(holder.pid);
    // CUPS's usb backend (and the scheduler) while it prints to the printer.
    if (holder.name == "usb" || holder.name == "cupsd") return text("PO_GSTR_DOCTOR_FIX_STOP_CUPS");
    if (holder.name == "ipp-usb") return text("PO_GSTR_DOCTOR_FIX_STOP_SERVICE", {"ipp-usb"});
    if (holder.name == "ModemManager") return text("PO_GSTR_DOCTOR_FIX_STOP_SERVICE", {"ModemManager"});
    if (holder.name == "kqtool" || holder.name.starts_with("KQ-218X"))
        return text("PO_GSTR_DOCTOR_FIX_OTHER_COPY", {holder.name, pid});
    // Any holder not recognised above falls through to the generic close-program text.
    return text("PO_GSTR_DOCTOR_FIX_CLOSE_PROGRAM", {holder.name, pid});
}

}  // namespace

// Always returns exactly one finding: missing, writable, or not writable with a cause and a fix
// appended.
std::vector<Finding> nodeFindings(const std::string& subject, const NodeFacts& node, std::string_view group) {
    // A missing node gets only this problem, and its permissions are not examined.
    if (!node.exists)
        return {problem(subject, text("PO_GSTR_DOCTOR_NODE_MISSING", {node.path}),
                        text("PO_GSTR_DOCTOR_FIX_NODE_MISSING"))};
    if (node.writable)
        return {ok(subject,
                   text("PO_GSTR_DOCTOR_NODE_WRITABLE", {node.path, node.mode, node.owner, node.group}))};

    // The problem starts with an empty fix. The branches below append a cause sentence to its text
    // and set the fix.
    std::vector<Finding> findings{problem(
        subject,
        text("PO_GSTR_DOCTOR_NODE_NOT_WRITABLE", {node.path, node.mode, node.owner, node.group, node.user}),
        {})};
    // This reference stays valid because nothing is added to the vector after it is taken.
    Finding& finding = findings.front();
    // The node's own group is the way in when it may write; otherwise the
    // group such nodes usually have.
    const std::string way = node.groupMayWrite ? node.group : std::string{group};
    // There are three cases. If the user is listed in a writable group that is not active in this
    // session, logging in again suffices. If the group may write but the user is not in it,
    // joining is the fix. If the group may not write at all, an ACL for the user on the path is
    // proposed.
    if (node.groupMayWrite && node.userListedInGroup && !node.groupActiveNow) {
        finding.text += " " + text("PO_GSTR_DOCTOR_GROUP_NOT_ACTIVE", {node.user, way});
        finding.fix = text("PO_GSTR_DOCTOR_FIX_LOG_IN_AGAIN", {way});
    } else if (node.groupMayWrite) {
        finding.text += " " + text("PO_GSTR_DOCTOR_NOT_IN_GROUP", {node.user, way});
        finding.fix = text("PO_GSTR_DOCTOR_FIX_JOIN_GROUP", {way, node.user});
    } else {
        // This branch names the node's own group, not `way`, because that group is the one lacking
        // write permission.
        finding.text += " " + text("PO_GSTR_DOCTOR_GROUP_MAY_NOT_WRITE", {node.group});
        finding.fix = text("PO_GSTR_DOCTOR_FIX_ACL", {node.user, node.path});
    }
    return findings;
}

// Returns one busy problem per holder, each with releaseFix's advice. The node is called free only
// when there are no holders and none are hidden. Example: no holders but someHidden gives just the
// root note, because the node cannot be declared free.
std::vector<Finding> holderFindings(const std::string& subject, const std::string& path,
                                    const HolderFacts& facts) {
    std::vector<Finding> findings;
    for (const auto& holder : facts.holders)
        findings.push_back(problem(
            subject, text("PO_GSTR_DOCTOR_NODE_BUSY", {path, holder.name, std::to_string(holder.pid)}),
            releaseFix(holder)));
    if (facts.holders.empty() && !facts.someHidden)
        findings.push_back(ok(subject, text("PO_GSTR_DOCTOR_NODE_FREE", {path})));
    // The hidden-processes note can also follow busy problems, since other holders may be among
    // the processes that could not be seen.
    if (facts.someHidden)
        findings.push_back(note(subject, text("PO_GSTR_DOCTOR_PROCESSES_HIDDEN", {path}),
                                text("PO_GSTR_DOCTOR_FIX_AS_ROOT")));
    return findings;
}

// The rule-file finding is always appended at the end, so the list is never empty, even when no
// device is connected.
std::vector<Finding> usbFindings(const std::string& subject, const UsbFacts& usb) {
    std::vector<Finding> findings;
    if (usb.devices.empty())
        findings.push_back(problem(subject, text("PO_GSTR_DOCTOR_USB_NOT_CONNECTED"),
                                   text("PO_GSTR_DOCTOR_FIX_USB_CONNECT")));
    for (const auto& device : usb.devices) {
        // A device with no printer interface gets one replug problem; a device with several
        // interfaces gets one finding per interface.
        if (device.printerInterfaces.empty())
            findings.push_back(problem(subject,
                                       text("PO_GSTR_DOCTOR_USB_NO_PRINTER_INTERFACE", {device.busPath}),
                                       text("PO_GSTR_DOCTOR_FIX_USB_REPLUG")));
        for (const auto& iface : device.printerInterfaces) {
            // Each interface is judged by its bound driver name. usblp is ok. An empty name means
            // nothing is bound, so loading the module is suggested. Any other name falls to the
            // last branch.
            if (iface.driver == "usblp")
                findings.push_back(ok(subject, text("PO_GSTR_DOCTOR_USB_USBLP", {iface.name, iface.node})));
            else if (iface.driver.empty())
                findings.push_back(problem(subject, text("PO_GSTR_DOCTOR_USB_NO_DRIVER", {iface.name}),
                                           text("PO_GSTR_DOCTOR_FIX_MODPROBE")));
            else
                // usbfs: a program claimed it through libusb (ipp-usb, a CUPS backend).
                findings.push_back(
                    problem(subject, text("PO_GSTR_DOCTOR_USB_OTHER_DRIVER", {iface.name, iface.driver}),
                            text("PO_GSTR_DOCTOR_FIX_STOP_SERVICE", {"ipp-usb"})));
        }
    }
    // A missing rule file is only a note, not a problem, and it is reported whatever the devices
    // showed.
    if (usb.ruleFile)
        findings.push_back(ok(subject, text("PO_GSTR_DOCTOR_UDEV_RULE", {*usb.ruleFile})));
    else
        findings.push_back(
            note(subject, text("PO_GSTR_DOCTOR_UDEV_NO_RULE"), text("PO_GSTR_DOCTOR_FIX_UDEV_RULE")));
    return findings;
}

// A resolution or route error each ends the check with a single problem. Otherwise a route note
// comes first, followed by exactly one finding for the connect outcome.
std::vector<Finding> networkFindings(const std::string& subject, const NetworkFacts& net) {
    if (!net.resolveError.empty())
        return {problem(subject, text("PO_GSTR_DOCTOR_NET_UNRESOLVED", {net.host, net.resolveError}),
                        text("PO_GSTR_DOCTOR_FIX_USE_IP"))};
    if (!net.routeError.empty())
        return {problem(subject, text("PO_GSTR_DOCTOR_NET_NO_ROUTE", {net.host, net.routeError}),
                        text("PO_GSTR_DOCTOR_FIX_ROUTE", {net.host}))};
    std::vector<Finding> findings{
        note(subject, text("PO_GSTR_DOCTOR_NET_ROUTE", {net.host, net.localAddress, net.interfaceName}))};
    const std::string port = std::to_string(net.port);
    // All four Connect values are handled, so exactly one finding follows the route note.
    switch (net.connect) {
        case NetworkFacts::Connect::Accepted:
            findings.push_back(ok(subject, text("PO_GSTR_DOCTOR_NET_ACCEPTS", {net.host, port})));
            break;
        case NetworkFacts::Connect::Refused:
            findings.push_back(
                problem(subject, text("PO_GSTR_DOCTOR_NET_REFUSED", {net.host, port, net.connectReason}),
                        text("PO_GSTR_DOCTOR_FIX_CHECK_ADDRESS")));
            break;
        case NetworkFacts::Connect::TimedOut: {
            // The time-out is shown in seconds when it is a whole number of them, else in ms: 2000
            // gives "2 s", 1500 gives "1500 ms".
            const auto ms = net.timeout.count();
            const std::string span =
                ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
            findings.push_back(problem(subject, text("PO_GSTR_DOCTOR_NET_SILENT", {net.host, port, span}),
                                       text("PO_GSTR_DOCTOR_FIX_PING", {net.host})));
            break;
        }
        // A failed connect gets the same ping fix as a time-out, but its text carries the reason.
        case NetworkFacts::Connect::Failed:
            findings.push_back(problem(subject,
                                       text("PO_GSTR_DOCTOR_NET_FAILED", {net.host, port, net.connectReason}),
                                       text("PO_GSTR_DOCTOR_FIX_PING", {net.host})));
            break;
    }
    return findings;
}

// The library, server and queue checks run in that order, and each returns a single problem. A
// queue that exists gets exactly three findings (enabled, accepting and raw), each ok or problem
// on its own.
std::vector<Finding> queueFindings(const std::string& subject, const QueueFacts& queue) {
    // Without the library no server was asked: starting one would not help.
    if (!queue.libraryError.empty())
        return {problem(subject, text("PO_GSTR_DOCTOR_CUPS_NO_LIBRARY", {queue.libraryError}),
                        text("PO_GSTR_DOCTOR_FIX_INSTALL_LIBCUPS"))};
    if (!queue.serverError.empty())
        return {problem(subject, text("PO_GSTR_DOCTOR_CUPS_NO_SERVER", {queue.serverError}),
                        text("PO_GSTR_DOCTOR_FIX_START_CUPS"))};
    if (!queue.exists)
        return {problem(subject, text("PO_GSTR_DOCTOR_CUPS_NO_QUEUE", {queue.name}),
                        text("PO_GSTR_DOCTOR_FIX_ADD_QUEUE", {queue.name}))};
    std::vector<Finding> findings;
    if (queue.enabled)
        findings.push_back(ok(subject, text("PO_GSTR_DOCTOR_CUPS_ENABLED", {queue.name})));
    else
        findings.push_back(problem(subject, text("PO_GSTR_DOCTOR_CUPS_DISABLED", {queue.name}),
                                   text("PO_GSTR_DOCTOR_FIX_ENABLE_QUEUE", {queue.name})));
    if (queue.accepting)
        findings.push_back(ok(subject, text("PO_GSTR_DOCTOR_CUPS_ACCEPTING", {queue.name})));
    else
        findings.push_back(problem(subject, text("PO_GSTR_DOCTOR_CUPS_REJECTING", {queue.name}),
                                   text("PO_GSTR_DOCTOR_FIX_ACCEPT_QUEUE", {queue.name})));
    // Only a raw queue counts as ok. For a queue with a driver, the fix text receives the queue's
    // name and device URI.
    if (queue.raw)
        findings.push_back(ok(subject, text("PO_GSTR_DOCTOR_CUPS_RAW", {queue.name})));
    else
        // A queue without a driver passes the bytes through as they are.
        findings.push_back(problem(subject,
                                   text("PO_GSTR_DOCTOR_CUPS_DRIVER", {queue.name, queue.makeAndModel}),
                                   text("PO_GSTR_DOCTOR_FIX_RAW_QUEUE", {queue.name, queue.deviceUri})));
    return findings;
}

}  // namespace kq
