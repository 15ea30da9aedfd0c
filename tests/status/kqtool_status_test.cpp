// `kqtool status` against kqsim, as a script would run it: the lines, the
// JSON, the exit statuses, fleets, and the connections that cannot read.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "e2e/kqsim_fixture.h"
#include "support/loopback.h"
#include "support/pty_pair.h"

namespace kq::test {
namespace {

using namespace std::chrono_literals;

class KqtoolStatus : public KqsimFixture {
protected:
    // Left empty so that each test calls startKqsim with the state flags it needs; printer() reads
    // port_, so call it only after kqsim has been started.
    void SetUp() override {}
    std::string printer() const { return "127.0.0.1:" + std::to_string(port_); }
};

TEST_F(KqtoolStatus, PrintsOneLinePerGroup) {
    // Paper out plus cover open gives raw replies 1A 36 12 7E. 1A is the idle 12 with the offline
    // bit. 36 is 12 plus the cover-open bit (04) and the stopped-by-paper-end bit (20). 7E sets
    // both the near-end and end sensor bits.
    startKqsim({"--paper", "out", "--cover", "open"});
    const auto run = runKqtool({"status", "--printer", printer()});
    EXPECT_EQ(run.status, 0) << run.err;
    // The whole output is compared, so the group order and the wording of each line are part of
    // what scripts rely on.
    EXPECT_EQ(run.out,
              "Printer: offline\nCover: open\nPaper: out\nErrors: none\nDrawer pin 3: low\n"
              "Feed button: idle\nRaw: 1A 36 12 7E\n");
    // --to tcp:// reads the same.
    EXPECT_EQ(runKqtool({"--to", tcpTarget(), "status"}).out, run.out);
}

// Cutter error with paper near end gives raw replies 1A 52 1A 1E. 52 sets the Error bit in the
// offline cause, which becomes "error". 1A in the error cause is the cutter, which becomes
// "auto-cutter". The errors array keeps that order.
TEST_F(KqtoolStatus, JsonHoldsTheFieldsScriptsRead) {
    startKqsim({"--error", "cutter", "--paper", "near-end"});
    const auto run = runKqtool({"status", "--printer", printer(), "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // fromJson gives a null document on malformed text, and object() then gives an empty object,
    // so bad output fails the field checks rather than crashing.
    const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    EXPECT_EQ(json["online"], false);
    EXPECT_EQ(json["coverOpen"], false);
    EXPECT_EQ(json["paper"], "near-end");
    EXPECT_EQ(json["errors"].toArray(), (QJsonArray{"error", "auto-cutter"}));
    EXPECT_EQ(json["raw"], "1A 52 1A 1E");
}

// A plain status exits 0 whatever state it reads. --require-ready adds exit 4 only for states that
// stop printing. Paper near end still prints, so it stays 0.
TEST_F(KqtoolStatus, RequireReadyExitsFourOnlyForAPrinterThatWouldNotPrint) {
    struct Case {
        std::vector<std::string> sim;
        int plain;
        int requireReady;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{"--paper", "near-end"}, 0, 0},
        {{"--paper", "out"}, 0, 4},
        {{"--offline"}, 0, 4},
        {{"--cover", "open"}, 0, 4},
        {{"--error", "recoverable"}, 0, 4},
    };
    // Each case starts its own kqsim. The streamed flag count or first flag identifies the failing
    // case.
    for (const auto& c : cases) {
        startKqsim(c.sim);
        EXPECT_EQ(runKqtool({"status", "--printer", printer()}).status, c.plain) << c.sim.size();
        EXPECT_EQ(runKqtool({"status", "--printer", printer(), "--require-ready"}).status, c.requireReady)
            << (c.sim.empty() ? "idle" : c.sim.front());
        // The simulator is stopped inside the loop so that the next case's startKqsim starts from
        // a fresh one; gtest still runs TearDown once more after the test.
        TearDown();
    }
}

// With no reply, the state is unknown, so exit 3 wins over --require-ready's 4. Nothing goes to
// stdout. The reason names the first request 10 04 01 and the 2 s wait, because the query stops
// there.
TEST_F(KqtoolStatus, AMutePrinterIsNoAnswerAndExitsThree) {
    startKqsim({"--mute-status"});
    const auto run = runKqtool({"status", "--printer", printer(), "--require-ready"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "No answer from the printer: 10 04 01: no answer within 2 s\n");
}

TEST_F(KqtoolStatus, FleetGivesOneRowPerPrinterAndThreeWhenOneCouldNotBeRead) {
    startKqsim({"--paper", "out"});
    // The list mixes a comment line, a trailing "# till 1" comment and a blank line with three
    // targets: the live kqsim, a cups queue that cannot be read, and a loopback port nobody
    // listens on.
    const auto list = dir_ / "printers";
    std::ofstream(list) << "# the shop\n"
                        << tcpTarget() << "  # till 1\n\ncups:kitchen\ntcp://127.0.0.1:" << freeLoopbackPort()
                        << "\n";
    const auto table = runKqtool({"status", "--printers", list.string(), "--jobs", "2"});
    // Exit 3 because two of the three rows could not be read, even though the readable one has
    // paper out.
    EXPECT_EQ(table.status, 3);
    EXPECT_NE(table.out.find(tcpTarget() + "  Paper out\n"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("cups:kitchen"), std::string::npos);
    EXPECT_NE(table.out.find("Cannot connect to the printer: Connection refused"), std::string::npos);

    const auto json = runKqtool({"status", "--printers", list.string(), "--json"});
    // Rows come back in list order whatever the job count: row 0 is the live printer and row 1 the
    // cups queue, which carries an "error" field in place of state fields.
    const QJsonArray rows = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).array();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toObject()["target"], QString::fromStdString(tcpTarget()));
    EXPECT_EQ(rows[0].toObject()["paper"], "out");
    EXPECT_EQ(rows[1].toObject()["error"], "Status cannot be read through this connection");

    // With only the live printer listed, every row is read, so --require-ready exits 4 for its
    // paper out.
    std::ofstream(list) << tcpTarget() << '\n';
    EXPECT_EQ(runKqtool({"status", "--printers", list.string(), "--require-ready"}).status, 4);
}

// status and apply read their printers alike: several --to make a fleet too,
// and a search's options without a search are a usage error.
TEST_F(KqtoolStatus, SeveralToTargetsAreAFleetAsForApply) {
    startKqsim({"--cover", "open"});
    // freeLoopbackPort gives a port with no listener, so connecting to it is refused.
    const std::string absent = "tcp://127.0.0.1:" + std::to_string(freeLoopbackPort());
    // --to given both before and after the subcommand adds up to a two-printer fleet; the
    // unreachable one makes the exit 3.
    const auto json = runKqtool({"--to", tcpTarget(), "status", "--to", absent, "--json", "--jobs", "1"});
    EXPECT_EQ(json.status, 3) << json.err;
    const QJsonArray rows = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).array();
    ASSERT_EQ(rows.size(), 2) << json.out;
    EXPECT_EQ(rows[0].toObject()["target"], QString::fromStdString(tcpTarget()));
    EXPECT_EQ(rows[0].toObject()["coverOpen"], true);
    EXPECT_EQ(rows[1].toObject()["target"], QString::fromStdString(absent));

    // --wait and --from are search options; without --discovered they are usage errors (exit 2)
    // for status and apply alike.
    EXPECT_EQ(runKqtool({"status", "--to", tcpTarget(), "--wait", "1"}).status, 2);
    EXPECT_EQ(runKqtool({"apply", "p.yaml", "--to", tcpTarget(), "--from", "127.0.0.1"}).status, 2);
}

// No kqsim is involved. The parallel pty, the cups queue and the file are each refused with exit
// 3. Afterwards the pty has yielded nothing within 100 ms and the file still holds "kept", so
// nothing was written or truncated.
TEST(KqtoolStatusRefusal, WriteOnlyTargetsSayStatusCannotBeReadAndSendNothing) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    // Raw mode keeps the line discipline from holding back any byte that might be sent, so an
    // empty read means nothing came.
    pty.makeRaw();
    TempDir dir;
    const auto file = dir / "out.bin";
    std::ofstream(file) << "kept";
    for (const std::string& target :
         {"parallel:" + pty.path(), std::string{"cups:kitchen"}, "file:" + file.string()}) {
        const auto run = runKqtool({"--to", target, "status"});
        EXPECT_EQ(run.status, 3) << target;
        EXPECT_EQ(run.err, "Status cannot be read through this connection\n") << target;
    }
    EXPECT_EQ(pty.read(1, 100ms), Bytes{});
    EXPECT_EQ(readFile(file), "kept");
}

// Exit 2 comes from no printer at all, from both --to and --printer, from an unreadable list file,
// and from --printer with --printers. --hex needs no printer and prints the four requests, one per
// line.
TEST(KqtoolStatusUsage, NeedsExactlyOnePrinterAndHexShowsTheRequests) {
    EXPECT_EQ(runKqtool({"status"}).status, 2);
    EXPECT_EQ(runKqtool({"--to", "tcp://127.0.0.1", "status", "--printer", "127.0.0.1"}).status, 2);
    EXPECT_EQ(runKqtool({"status", "--printers", "/nonexistent/list"}).status, 2);
    EXPECT_EQ(runKqtool({"status", "--printer", "127.0.0.1", "--printers", "/nonexistent/list"}).status, 2);
    const auto hex = runKqtool({"--hex", "status"});
    EXPECT_EQ(hex.status, 0);
    EXPECT_EQ(hex.out, "10 04 01\n10 04 02\n10 04 03\n10 04 04\n");
}

}  // namespace
}  // namespace kq::test
