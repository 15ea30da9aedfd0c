/*
 * Exercises SerialChannel and configureSerialPort against a pseudo-terminal pair: the channel
 * opens the pair's device path, and PtyPair reads what comes out the other end. Each write applies
 * the LineSettings saved in ConnectionSettings to the port before sending. The tests therefore
 * check both the bytes delivered and the settings read back with readLineSettings. A failure comes
 * back as an Outcome whose failure id names the step that broke (no saved settings, open,
 * configure or the write itself) and whose reason carries the system's words. configureSerialPort
 * passes settings to a dialog callback, applies the result and saves it as the one setting shared
 * by all serial ports.
 */
#include <gtest/gtest.h>

#include <termios.h>

#include <future>

#include "connection/io/line_settings_io.h"
#include "connection/io/serial_channel.h"
#include "connection/io/serial_configuration.h"
#include "support/pty_pair.h"

namespace kq {
namespace {

using test::PtyPair;

// Bytes a terminal would mangle if the port were left in cooked mode.
const Bytes kTerminalSensitive{0x1B, 0x40, 0x0A, 0x0D, 0x11, 0x13, 0x03, 0x7F, 0xFF};

// Reads the slave side's current line settings. A failed read is recorded as a test failure, and
// default settings are returned so the caller's comparison still runs.
LineSettings settingsOf(const PtyPair& pty) {
    auto s = readLineSettings(pty.slave());
    EXPECT_TRUE(s.has_value());
    return s.value_or(LineSettings{});
}

class SerialLineSettings : public ::testing::TestWithParam<LineSettings> {};

TEST_P(SerialLineSettings, SavedSettingsAreAppliedAndBytesArriveUnchanged) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    ConnectionSettings settings;
    settings.setSavedSerial(GetParam());

    SerialChannel channel(pty.path(), settings);
    // One write both configures the port from the saved settings and sends the bytes.
    const Outcome outcome = channel.write(kTerminalSensitive);

    EXPECT_TRUE(outcome.ok()) << outcome.reason;
    // Every byte, control characters included, must come through unchanged, which needs the port
    // in raw mode.
    EXPECT_EQ(pty.read(kTerminalSensitive.size()), kTerminalSensitive);
    EXPECT_EQ(settingsOf(pty), GetParam());
    termios t{};
    ASSERT_EQ(tcgetattr(pty.slave(), &t), 0);
    // OPOST is checked on its own because the LineSettings comparison above covers only rate, data
    // bits, parity, stop bits and flow control.
    EXPECT_EQ(t.c_oflag & OPOST, 0U) << "output processing would turn LF into CR LF";
}

// A pseudo-terminal always reports 8 data bits and no parity, whatever it is
// told, so the cases vary what it keeps: rate, stop bits, flow control.
INSTANTIATE_TEST_SUITE_P(
    Variety, SerialLineSettings,
    ::testing::Values(LineSettings{9600, 8, Parity::None, StopBits::One, FlowControl::None},
                      LineSettings{19200, 8, Parity::None, StopBits::Two, FlowControl::XonXoff},
                      LineSettings{115200, 8, Parity::None, StopBits::One, FlowControl::Hardware},
                      LineSettings{4800, 8, Parity::None, StopBits::Two, FlowControl::None}));

// A port another program left in mark or space parity: with that flag kept,
// odd parity would go out as mark and even as space.
TEST(SerialChannel, PortLeftInMarkParityGetsPlainParity) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    termios t{};
    ASSERT_EQ(tcgetattr(pty.slave(), &t), 0);
    // Sets mark/space parity together with odd parity directly on the slave, the state another
    // program might leave behind.
    t.c_cflag |= CMSPAR | PARENB | PARODD;
    ASSERT_EQ(tcsetattr(pty.slave(), TCSANOW, &t), 0);
    ASSERT_EQ(tcgetattr(pty.slave(), &t), 0);
    // If the kernel's pty drops CMSPAR, the final check would pass without proving anything, so
    // the test stops here instead.
    ASSERT_NE(t.c_cflag & CMSPAR, 0U)
        << "this kernel's pty does not keep the flag, so it cannot show the fault";
    ConnectionSettings settings;
    settings.setSavedSerial({9600, 8, Parity::Even, StopBits::One, FlowControl::None});

    // Even parity is saved, so the channel must clear CMSPAR while applying it; otherwise PARENB
    // without PARODD would stay space parity.
    ASSERT_TRUE(SerialChannel(pty.path(), settings).write(Bytes{0x01}).ok());
    ASSERT_EQ(tcgetattr(pty.slave(), &t), 0);
    EXPECT_EQ(t.c_cflag & CMSPAR, 0U);
}

TEST(SerialChannel, RefusesWithoutSavedSettingsAndSendsNothing) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    ConnectionSettings settings;
    SerialChannel channel(pty.path(), settings);

    const Outcome outcome = channel.write(Bytes{0x1B, 0x40});
    ASSERT_FALSE(outcome.ok());
    // Without saved settings the channel refuses with the same id readinessRefusal gives for
    // Serial.
    EXPECT_EQ(*outcome.failure, MessageId{"PO_GSTR_SET_COM_NEED_CONFIG"});
    // Waiting 100 ms for even one byte and getting none shows nothing was written before the
    // refusal.
    EXPECT_TRUE(pty.read(1, std::chrono::milliseconds{100}).empty());
}

TEST(SerialChannel, MissingDeviceFailsToOpenWithTheReason) {
    ConnectionSettings settings;
    // setSavedSerial({}) saves default settings, so the only step left to fail is opening the
    // port.
    settings.setSavedSerial({});
    SerialChannel channel("/dev/kq-no-such-port", settings);

    const Outcome outcome = channel.write(Bytes{0x00});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.failure, MessageId{"PO_GSTR_OPEN_COM_FAIL"});
    // The reason is the system's text for ENOENT.
    EXPECT_EQ(outcome.reason, "No such file or directory");
}

TEST(SerialChannel, TrailingColonIsCutFromThePortName) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    ConnectionSettings settings;
    settings.setSavedSerial({});
    // The trailing colon must be cut before opening, or the device would not be found.
    SerialChannel channel(pty.path() + ":", settings);

    EXPECT_TRUE(channel.write(Bytes{0x42}).ok());
    EXPECT_EQ(pty.read(1), Bytes{0x42});
}

TEST(SerialChannel, SettingsThePortCannotTakeAreAConfigurationFailure) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    ConnectionSettings settings;
    // The pty does not accept 12345 as a rate, so applying the settings fails with EINVAL's text
    // and the configure id rather than the open id.
    settings.setSavedSerial({12345, 8, Parity::None, StopBits::One, FlowControl::None});
    SerialChannel channel(pty.path(), settings);

    const Outcome outcome = channel.write(Bytes{0x00});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.failure, MessageId{"PO_GSTR_SET_COM_FAIL"});
    EXPECT_EQ(outcome.reason, "Invalid argument");
}

TEST(SerialChannel, PortVanishingDuringTheWriteIsAFailureNotASuccess) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    ConnectionSettings settings;
    settings.setSavedSerial({});
    // Far more than the pty buffers, so the write is still going when the
    // other side goes away.
    const Bytes big(4 * 1024 * 1024, 0x55);
    SerialChannel channel(pty.path(), settings);

    // The write runs on another thread so this one can see it start and then close the far side in
    // the middle of the transfer.
    auto pending = std::async(std::launch::async, [&] { return channel.write(big); });
    // Waiting for the first byte proves the write is under way before the master goes away.
    ASSERT_FALSE(pty.read(1).empty()) << "the write never started";
    pty.closeMaster();
    const Outcome outcome = pending.get();

    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.failure, MessageId{"PO_GSTR_SET_FAIL"});
    // After the master closes, writes on the slave fail with EIO, and that must end the write as a
    // set failure.
    EXPECT_EQ(outcome.reason, "Input/output error");
}

TEST(SerialChannel, PortThatStopsTakingDataFailsAfterTheStallTimeOut) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    ConnectionSettings settings;
    settings.setSavedSerial({});
    // Nobody reads the other side: once its buffers are full the port takes
    // nothing more, as a printer held off by flow control.
    const Bytes big(4 * 1024 * 1024, 0x55);
    // The third argument is the stall time-out, and it shows up in the reason text, here as 200
    // ms.
    SerialChannel channel(pty.path(), settings, std::chrono::milliseconds{200});

    const Outcome outcome = channel.write(big);
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.failure, MessageId{"PO_GSTR_SET_FAIL"});
    EXPECT_EQ(outcome.reason, "the printer took no data for 200 ms");
}

// --- configuration ---------------------------------------------------------

TEST(SerialConfiguration, CancelledFirstConfigurationSavesThePortsCurrentSettings) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    const LineSettings current = settingsOf(pty);
    ConnectionSettings settings;
    std::string shownFor;

    // The callback leaves the offered settings alone, as a cancelled dialog would, so the port's
    // current settings are saved as they are.
    const Outcome outcome = configureSerialPort(
        pty.path() + ":", settings, [&](const std::string& device, LineSettings&) { shownFor = device; });

    EXPECT_TRUE(outcome.ok()) << outcome.reason;
    // The dialog is shown for the port name with the trailing colon already cut off.
    EXPECT_EQ(shownFor, pty.path());
    EXPECT_EQ(settings.savedSerial(), current);
}

TEST(SerialConfiguration, SecondPortStartsFromTheSavedSettingsAndItsResultServesEveryPort) {
    PtyPair first;
    PtyPair second;
    ASSERT_TRUE(first.ok() && second.ok());
    ConnectionSettings settings;
    const LineSettings firstChoice{38400, 8, Parity::None, StopBits::Two, FlowControl::XonXoff};

    // The first configuration starts from the port's own settings; the callback replaces them with
    // firstChoice, which is applied to the port and saved.
    ASSERT_TRUE(configureSerialPort(first.path(), settings, [&](const std::string&, LineSettings& s) {
                    s = firstChoice;
                }).ok());
    EXPECT_EQ(settingsOf(first), firstChoice);

    LineSettings offered{};
    // With settings already saved, the callback is offered those rather than the second port's
    // own, and it changes only the rate.
    ASSERT_TRUE(configureSerialPort(second.path(), settings, [&](const std::string&, LineSettings& s) {
                    offered = s;
                    s.baud = 57600;
                }).ok());
    EXPECT_EQ(offered, firstChoice) << "must start from the saved settings, not the second port's own";
    LineSettings secondChoice = firstChoice;
    secondChoice.baud = 57600;
    EXPECT_EQ(settingsOf(second), secondChoice);
    EXPECT_EQ(settings.savedSerial(), secondChoice);

    // A send on the first port now uses what was made for the second.
    SerialChannel channel(first.path(), settings);
    ASSERT_TRUE(channel.write(Bytes{0x01}).ok());
    // The first port now carries the second port's rate of 57600.
    EXPECT_EQ(settingsOf(first), secondChoice);
}

TEST(SerialConfiguration, FailuresLeaveTheSavedSettingsAlone) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    ConnectionSettings settings;
    const LineSettings saved{9600, 8, Parity::Even, StopBits::One, FlowControl::None};
    settings.setSavedSerial(saved);

    // The callback is empty because the open fails before any dialog is reached.
    const Outcome missing = configureSerialPort("/dev/kq-no-such-port", settings, {});
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(*missing.failure, MessageId{"PO_GSTR_OPEN_COM_FAIL"});

    const Outcome refused = configureSerialPort(pty.path(), settings,
                                                [](const std::string&, LineSettings& s) { s.dataBits = 9; });
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(*refused.failure, MessageId{"PO_GSTR_SET_COM_FAIL"});

    // Neither failure overwrote the settings saved beforehand.
    EXPECT_EQ(settings.savedSerial(), saved);
}

TEST(SerialConfiguration, UnreadableCurrentSettingsAreAConfigurationFailure) {
    // /dev/null opens but is no terminal: its settings cannot be read.
    ConnectionSettings settings;
    // tcgetattr on a non-terminal fails with ENOTTY, whose text becomes the reason; with no
    // settings to start from, nothing is saved.
    const Outcome outcome = configureSerialPort("/dev/null", settings, {});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.failure, MessageId{"PO_GSTR_SET_COM_FAIL"});
    EXPECT_EQ(outcome.reason, "Inappropriate ioctl for device");
    EXPECT_FALSE(settings.savedSerial().has_value());
}

}  // namespace
}  // namespace kq
