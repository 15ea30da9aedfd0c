// Reading the status through the real connections: kqsim over TCP and over
// its pseudo-terminal, a USB node (a pty here), and the write-only kinds that
// must refuse without sending.
#include <gtest/gtest.h>

#include <thread>

#include "connection/model/connection_settings.h"
#include "e2e/kqsim_fixture.h"
#include "status/io/system_status_reader.h"
#include "support/loopback.h"
#include "support/pty_pair.h"

namespace kq {
namespace {

using std::chrono::milliseconds;

// One kqsim state: the flags that set it and the decoded fields expected. errors is the number of
// error conditions.
struct SimState {
    const char* name;
    std::vector<std::string> options;
    bool online;
    bool coverOpen;
    PaperLevel paper;
    std::size_t errors;
};

// gtest prints the state's name in failure messages instead of dumping the struct.
void PrintTo(const SimState& s, std::ostream* out) {
    *out << s.name;
}

// Every --error state expects two errors: the Error bit of the offline cause plus the specific
// error-cause condition, as the kqtool JSON ["error", "auto-cutter"] shows. Error states also read
// offline.
const SimState kStates[] = {
    {"idle", {}, true, false, PaperLevel::Ok, 0},
    {"near-end", {"--paper", "near-end"}, true, false, PaperLevel::NearEnd, 0},
    {"paper-out-cover-open", {"--paper", "out", "--cover", "open"}, false, true, PaperLevel::Out, 0},
    {"offline", {"--offline"}, false, false, PaperLevel::Ok, 0},
    {"cutter", {"--error", "cutter"}, false, false, PaperLevel::Ok, 2},
    {"unrecoverable", {"--error", "unrecoverable"}, false, false, PaperLevel::Ok, 2},
    {"recoverable", {"--error", "recoverable", "--cover", "closed"}, false, false, PaperLevel::Ok, 2},
};

class KqsimStatus : public test::KqsimFixture, public ::testing::WithParamInterface<SimState> {
protected:
    // Left empty so each test adds its own options before starting kqsim.
    void SetUp() override {}

    void expectState(const StatusResult& result) const {
        const auto& s = GetParam();
        // A failed ASSERT returns only from expectState; the caller's later checks still run.
        ASSERT_TRUE(result.has_value()) << result.error().reason;
        EXPECT_EQ(result->online(), s.online);
        EXPECT_EQ(result->coverOpen(), s.coverOpen);
        EXPECT_EQ(result->paper(), s.paper);
        EXPECT_EQ(result->errors().size(), s.errors);
    }

    // The pty's path: the first line kqsim prints.
    std::string ptyPath() const {
        const std::string out = simOutput();
        // If kqsim printed no newline, npos makes substr return the whole output.
        return out.substr(0, out.find('\n'));
    }
};

TEST_P(KqsimStatus, OverTcp) {
    startKqsim(GetParam().options);
    ConnectionSettings settings;
    settings.setPrinterAddress("127.0.0.1");
    // Only the port is set; the Network record with the name "Ethernet" makes the reader use the
    // saved printer address over TCP.
    SystemStatusReader reader(settings, {.port = static_cast<std::uint16_t>(port_)});
    expectState(reader.read({ConnectionKind::Network, "Ethernet"}));
    // The requests reached the printer (and were named), answered on the open connection.
    EXPECT_TRUE(test::eventually([&] {
        return test::readFile(rawLog()) == "10 04 01 10 04 02 10 04 03 10 04 04\n";
    })) << test::readFile(rawLog());
}

TEST_P(KqsimStatus, OverTheSerialPty) {
    auto options = GetParam().options;
    options.push_back("--serial-pty");
    startKqsim(options);
    ConnectionSettings settings;
    // A saved serial line is needed; without one the read fails with the need-config message, as
    // the last StatusReader test shows.
    settings.setSavedSerial(LineSettings{.baud = 19200});
    SystemStatusReader reader(settings);
    expectState(reader.read({ConnectionKind::Serial, ptyPath()}));
}

INSTANTIATE_TEST_SUITE_P(EachState, KqsimStatus, ::testing::ValuesIn(kStates), [](const auto& param) {
    std::string name = param.param.name;
    // gtest test names allow only letters, digits and underscores, so the hyphens in names like
    // near-end are dropped.
    std::erase(name, '-');
    return name;
});

class MuteKqsim : public test::KqsimFixture {
protected:
    // One mute sim serves both the TCP and the serial reads in the test.
    void SetUp() override { startKqsim({"--mute-status", "--serial-pty"}); }
};

TEST_F(MuteKqsim, GivesNoAnswerAfterTheTimeOutOverTcpAndSerial) {
    ConnectionSettings settings;
    settings.setPrinterAddress("127.0.0.1");
    // Default LineSettings are enough to pass the need-config check.
    settings.setSavedSerial(LineSettings{});
    // The 300 ms reply time-out shortens the wait, and the reason reports it back.
    SystemStatusReader reader(settings,
                              {.port = static_cast<std::uint16_t>(port_), .replyTimeout = milliseconds{300}});
    for (const ConnectionRecord& record :
         {ConnectionRecord{ConnectionKind::Network, "Ethernet"},
          ConnectionRecord{ConnectionKind::Serial, simOutput().substr(0, simOutput().find('\n'))}}) {
        const auto result = reader.read(record);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().kind, StatusFailureKind::NoAnswer);
        EXPECT_EQ(result.error().reason, "10 04 01: no answer within 300 ms");
    }
}

TEST(StatusReader, WriteOnlyConnectionsRefuseWithoutSendingAByte) {
    test::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    pty.makeRaw();
    ConnectionSettings settings;
    // Default settings are enough, because these kinds are refused before any address or line
    // setting matters.
    SystemStatusReader reader(settings);
    for (const ConnectionRecord& record : {ConnectionRecord{ConnectionKind::Parallel, pty.path()},
                                           ConnectionRecord{ConnectionKind::Spooler, "q"}}) {
        const auto result = reader.read(record);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().kind, StatusFailureKind::Unreadable);
        EXPECT_EQ(result.error().message, MessageId{"PO_GSTR_STATUS_UNREADABLE"});
    }
    // Nothing reached the pty while the parallel target was refused.
    EXPECT_EQ(pty.read(1, milliseconds{100}), Bytes{});
}

TEST(StatusReader, UsbNodeReadsTheAnswersBackSkippingLeftovers) {
    test::PtyPair pty;  // stands for /dev/usb/lpN: the printer is the other side
    ASSERT_TRUE(pty.ok());
    pty.makeRaw();
    // The thread plays the printer. It reads each 3-byte request and writes an answer. The first
    // answer is prefixed with 00 41, which the query must skip. The last answer is 1E. A short
    // read means the reader gave up, so the thread ends; jthread joins when it leaves scope.
    std::jthread printer([&pty] {
        for (int n = 0; n < 4; ++n) {
            const Bytes request = pty.read(3);
            if (request.size() != 3) return;
            // Leftover bytes of some earlier output come before the first answer.
            const Bytes answer = n == 0 ? Bytes{0x00, 0x41, 0x12} : n == 3 ? Bytes{0x1E} : Bytes{0x12};
            [[maybe_unused]] const auto written = ::write(pty.master(), answer.data(), answer.size());
        }
    });
    ConnectionSettings settings;
    SystemStatusReader reader(settings);
    const auto result = reader.read({ConnectionKind::Usb, pty.path()});
    ASSERT_TRUE(result.has_value()) << result.error().reason;
    EXPECT_EQ(result->replies(), (std::array<std::uint8_t, 4>{0x12, 0x12, 0x12, 0x1E}));
    // Paper sensor reply 1E has only the near-end bits set, so paper is NearEnd.
    EXPECT_EQ(result->paper(), PaperLevel::NearEnd);
}

// Each step names its own failure. The unused port refuses with the system's text. A missing USB
// node fails to open. A serial target with no saved line settings fails with the need-config
// message.
TEST(StatusReader, FailuresToReachThePrinterSayWhichStep) {
    ConnectionSettings settings;
    settings.setPrinterAddress("127.0.0.1");
    SystemStatusReader reader(settings, {.port = test::freeLoopbackPort()});
    const auto refused = reader.read({ConnectionKind::Network, "Ethernet"});
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message, MessageId{"PO_GSTR_STATUS_CONNECT_FAIL"});
    EXPECT_EQ(refused.error().reason, "Connection refused");

    const auto missingUsb = reader.read({ConnectionKind::Usb, "/dev/usb/kq-no-lp9"});
    ASSERT_FALSE(missingUsb.has_value());
    EXPECT_EQ(missingUsb.error().message, MessageId{"PO_GSTR_OPEN_USB_FAIL"});

    test::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    const auto unconfigured = reader.read({ConnectionKind::Serial, pty.path()});
    ASSERT_FALSE(unconfigured.has_value());
    EXPECT_EQ(unconfigured.error().message, MessageId{"PO_GSTR_SET_COM_NEED_CONFIG"});
}

}  // namespace
}  // namespace kq
