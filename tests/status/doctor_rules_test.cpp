// The doctor's judgement on facts, for the cases a test machine cannot stage
// (a group joined after logging in, a node its group may not write).
#include <gtest/gtest.h>

#include "status/model/doctor_rules.h"

namespace kq {
namespace {

// The base node: group lp may write it, alice may not, and alice is not listed in lp. Each case
// below changes a single fact.
NodeFacts lpNode() {
    return {.path = "/dev/usb/lp0",
            .exists = true,
            .mode = "crw-rw----",
            .owner = "root",
            .group = "lp",
            .groupMayWrite = true,
            .writable = false,
            .user = "alice"};
}

TEST(DoctorRules, NodeAccessNamesTheFix) {
    struct Case {
        const char* name;
        NodeFacts node;
        Verdict verdict;
        std::string textEnd;
        std::string fix;
    };
    // Listed in the group yet unable to write means that the login came before joining, so the fix
    // is a new login and not usermod.
    NodeFacts joinedLater = lpNode();
    joinedLater.userListedInGroup = true;
    // Joining the node's group would not help here, so the fix grants alice access with an ACL on
    // the node.
    NodeFacts ownGroupMayNot = lpNode();
    ownGroupMayNot.groupMayWrite = false;
    ownGroupMayNot.group = "root";
    // A node the user can write gives an Ok verdict and an empty fix.
    NodeFacts writable = lpNode();
    writable.writable = true;
    const Case cases[] = {
        {"not in group", lpNode(), Verdict::Problem, "alice is not in the group lp.",
         "sudo usermod -aG lp alice, then log out and in again"},
        {"joined after login", joinedLater, Verdict::Problem,
         "alice is in the group lp, but this login started before joining it.",
         "log out and in again (or, in this shell only: newgrp lp)"},
        {"group may not write", ownGroupMayNot, Verdict::Problem,
         "Its group root may not write to it either.",
         "sudo setfacl -m u:alice:rw /dev/usb/lp0 (until the device is plugged in again)"},
        {"writable", writable, Verdict::Ok, "/dev/usb/lp0 (crw-rw---- root:lp) can be opened for writing.",
         ""},
    };
    for (const auto& c : cases) {
        // Every case gives exactly one finding; the last argument names the group whose membership
        // would give access.
        const auto findings = nodeFindings("usb:/dev/usb/lp0", c.node, "lp");
        ASSERT_EQ(findings.size(), 1U) << c.name;
        EXPECT_EQ(findings[0].verdict, c.verdict) << c.name;
        // Only the end of the text is checked, since it begins with a description of the node.
        EXPECT_TRUE(findings[0].text.ends_with(c.textEnd)) << c.name << ": " << findings[0].text;
        EXPECT_EQ(findings[0].fix, c.fix) << c.name;
    }
    // A node whose facts only name its path counts as absent, and that is the whole finding.
    EXPECT_EQ(nodeFindings("serial:/dev/ttyUSB9", {.path = "/dev/ttyUSB9"}, "dialout")[0].text,
              "/dev/ttyUSB9 does not exist.");
}

// Each holder gets a fix of its own: the process named usb gets the CUPS advice, the named
// services get systemctl stop, another kqtool gets wait-or-close, and any other program gets
// close-or-kill with its pid. The final false says that no processes were hidden.
TEST(DoctorRules, KnownHoldersGetTheirOwnFix) {
    const HolderFacts facts{
        {{812, "usb"}, {901, "ipp-usb"}, {77, "ModemManager"}, {5, "kqtool"}, {6, "minicom"}}, false};
    const auto findings = holderFindings("usb:/dev/usb/lp0", "/dev/usb/lp0", facts);
    ASSERT_EQ(findings.size(), 5U);
    EXPECT_EQ(findings[0].text, "/dev/usb/lp0 is held open by usb (process 812).");
    EXPECT_EQ(findings[0].fix,
              "let CUPS finish or cancel its jobs (cancel -a), or: sudo systemctl stop cups");
    EXPECT_EQ(findings[1].fix, "sudo systemctl stop ipp-usb");
    EXPECT_EQ(findings[2].fix, "sudo systemctl stop ModemManager");
    EXPECT_EQ(findings[3].fix, "wait until the other copy (kqtool, process 5) has finished, or close it");
    EXPECT_EQ(findings[4].fix, "close minicom, or: kill 6");
    // Nobody seen, but other users' processes hidden: a note, not an all-clear.
    const auto hidden = holderFindings("s", "/dev/ttyS0", {{}, true});
    ASSERT_EQ(hidden.size(), 1U);
    EXPECT_EQ(hidden[0].verdict, Verdict::Note);
    EXPECT_EQ(hidden[0].fix, "sudo kqtool doctor");
}

// One finding for each of the three interfaces (bound to usblp, no driver, taken by usbfs) plus
// one for the rule, four in all, in that order.
TEST(DoctorRules, UsbDriverAndRule) {
    UsbFacts facts;
    facts.devices = {{"1-1", {{"1-1:1.0", "usblp", "/dev/usb/lp0"}}},
                     {"1-2", {{"1-2:1.0", "", ""}}},
                     {"1-3", {{"1-3:1.0", "usbfs", ""}}}};
    facts.ruleFile = "/lib/udev/rules.d/60-kq-218x-printer.rules";
    const auto findings = usbFindings("usb", facts);
    ASSERT_EQ(findings.size(), 4U);
    EXPECT_EQ(findings[0].verdict, Verdict::Ok);
    EXPECT_EQ(findings[1].fix, "sudo modprobe usblp");
    EXPECT_EQ(
        findings[2].text,
        "The printer interface 1-3:1.0 is taken by the driver usbfs instead of usblp (a program such as "
        "ipp-usb claimed it).");
    EXPECT_EQ(findings[3].text,
              "The udev rule /lib/udev/rules.d/60-kq-218x-printer.rules gives access to the printer.");

    // With no facts there is a Problem for the missing printer and a Note for the missing rule.
    const auto none = usbFindings("usb", {});
    ASSERT_EQ(none.size(), 2U);
    EXPECT_EQ(none[0].verdict, Verdict::Problem);
    EXPECT_EQ(none[1].verdict, Verdict::Note);
}

// A timed-out connect gives the route finding and then the timeout finding, whose text shows 2000
// ms as 2 s.
TEST(DoctorRules, NetworkAndQueueVerdicts) {
    NetworkFacts silent{.host = "192.0.2.9",
                        .port = 9100,
                        .localAddress = "192.0.2.1",
                        .interfaceName = "eth0",
                        .connect = NetworkFacts::Connect::TimedOut,
                        .timeout = std::chrono::milliseconds{2000}};
    const auto net = networkFindings("tcp://192.0.2.9", silent);
    ASSERT_EQ(net.size(), 2U);
    EXPECT_EQ(net[0].text, "The route to 192.0.2.9 leaves from 192.0.2.1 on eth0.");
    EXPECT_EQ(net[1].text, "192.0.2.9 did not answer on port 9100 within 2 s.");
    EXPECT_EQ(net[1].fix, "check that the printer is switched on and in this network: ping 192.0.2.9");
    // A host that cannot be resolved is a Problem.
    EXPECT_EQ(
        networkFindings("x", {.host = "nohost", .resolveError = "Name or service not known"})[0].verdict,
        Verdict::Problem);

    // A missing client library must not be mistaken for a stopped server.
    const struct {
        // Each row pairs the queue facts with the one finding text and fix they must give.
        QueueFacts facts;
        std::string text;
        std::string fix;
    } unreachable[] = {
        {{.name = "till",
          .libraryError = "libcups.so.2 cannot be loaded: libcups.so.2: cannot open shared object "
                          "file: No such file or directory"},
         "CUPS queues cannot be used: the CUPS client library is missing or broken (libcups.so.2 cannot be "
         "loaded: libcups.so.2: cannot open shared object file: No such file or directory).",
         "sudo apt install libcups2"},
        {{.name = "till", .serverError = "Connection refused"},
         "The CUPS server cannot be reached (Connection refused).",
         "sudo systemctl start cups"},
    };
    // Each failure gives one Problem finding with a fix that matches its cause: install the
    // library, or start the server.
    for (const auto& c : unreachable) {
        const auto findings = queueFindings("cups:till", c.facts);
        ASSERT_EQ(findings.size(), 1U) << c.fix;
        EXPECT_EQ(findings[0].verdict, Verdict::Problem) << c.fix;
        EXPECT_EQ(findings[0].text, c.text);
        EXPECT_EQ(findings[0].fix, c.fix);
    }

    // The queue exists, is enabled and accepts jobs, but is not raw. The third finding reuses the
    // queue's device URI to recreate it as a raw queue.
    const QueueFacts withDriver{.name = "till",
                                .exists = true,
                                .enabled = true,
                                .accepting = true,
                                .raw = false,
                                .makeAndModel = "Generic PostScript Printer",
                                .deviceUri = "socket://192.0.2.9:9100"};
    const auto queue = queueFindings("cups:till", withDriver);
    ASSERT_EQ(queue.size(), 3U);
    EXPECT_EQ(
        queue[2].fix,
        "make it a raw queue: sudo lpadmin -x till && sudo lpadmin -p till -E -v socket://192.0.2.9:9100");
}

// The line joins subject, verdict, text and fix in that order; the JSON keeps them as separate
// keys.
TEST(DoctorRules, FindingLineAndJson) {
    const Finding finding{"cups:till", Verdict::Problem, "The queue till rejects jobs.",
                          "sudo cupsaccept till"};
    EXPECT_EQ(findingLine(finding),
              "cups:till: problem: The queue till rejects jobs. Fix: sudo cupsaccept till");
    const QJsonObject json = findingJson(finding);
    EXPECT_EQ(json["target"], "cups:till");
    EXPECT_EQ(json["verdict"], "problem");
    EXPECT_EQ(json["fix"], "sudo cupsaccept till");
    // A single Problem is enough for anyProblem.
    EXPECT_TRUE(anyProblem({finding}));
}

}  // namespace
}  // namespace kq
