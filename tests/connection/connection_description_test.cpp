/*
 * Tests how a connection record is named for the operator: the one-line description and the target
 * for each connection kind, with and without saved settings, the ConnectionNames wrapper the
 * dialogs use, the serial line-settings text, and the detail text added to a success or failure
 * notice. Network and serial names draw on the saved address and serial settings, while the other
 * kinds use the record's own device name.
 */
#include <gtest/gtest.h>

#include "connection/model/connection_description.h"
#include "connection/model/result_detail.h"

namespace kq {
namespace {

// One row of the table below: a record, whether the settings are filled in, and the two expected
// strings.
struct DescriptionCase {
    ConnectionRecord record;
    bool configured;  // address entered, serial port configured
    const char* line;
    const char* target;
};

class ConnectionLine : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(ConnectionLine, NamesTheKindAndTheDeviceAsTheOperatorKnowsThem) {
    const auto& c = GetParam();
    ConnectionSettings settings;
    if (c.configured) {
        settings.setPrinterAddress("192.168.1.87");
        settings.setSavedSerial({.baud = 19200, .dataBits = 8, .parity = Parity::None});
    }
    EXPECT_EQ(describeConnection(c.record, settings), c.line);
    EXPECT_EQ(targetName(c.record, settings), c.target);
}

// The empty spooler row shows the target is still built as "CUPS queue " plus an empty name while
// the description switches to its own text; the empty USB target stays empty.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, ConnectionLine,
    ::testing::Values(
        DescriptionCase{{ConnectionKind::Network, "Ethernet"},
                        true,
                        "Network printer 192.168.1.87:9100",
                        "192.168.1.87:9100"},
        DescriptionCase{{ConnectionKind::Network, "Ethernet"},
                        false,
                        "Network printer (no address yet: Config Port)",
                        "0.0.0.0:9100"},
        DescriptionCase{
            {ConnectionKind::Serial, "/dev/ttyUSB0"}, true, "Serial /dev/ttyUSB0, 19200 8N1", "/dev/ttyUSB0"},
        DescriptionCase{{ConnectionKind::Serial, "/dev/ttyS0"},
                        false,
                        "Serial /dev/ttyS0 (not configured yet: Config Port)",
                        "/dev/ttyS0"},
        DescriptionCase{{ConnectionKind::Parallel, "/dev/lp0"}, true, "Parallel /dev/lp0", "/dev/lp0"},
        DescriptionCase{
            {ConnectionKind::Usb, "/dev/usb/lp0"}, true, "USB printer /dev/usb/lp0", "/dev/usb/lp0"},
        DescriptionCase{{ConnectionKind::Usb, ""}, true, "USB printer (none connected)", ""},
        DescriptionCase{
            {ConnectionKind::Spooler, "receipt"}, true, "CUPS queue receipt", "CUPS queue receipt"},
        DescriptionCase{{ConnectionKind::Spooler, ""}, true, "No printer queues installed", "CUPS queue "}));

// The dialogs name a record through these; without settings they fall
// back to the bare target and leave the connection out of the detail.
TEST(ConnectionNames, NameTheRecordThroughTheSettingsOrByItsTargetAlone) {
    ConnectionSettings settings;
    settings.setPrinterAddress("192.168.1.87");
    const ConnectionRecord network{ConnectionKind::Network, "Ethernet"};
    // The names are expected to follow the settings object as it changes, not a copy taken here,
    // as the address change below shows.
    const ConnectionNames named{settings};
    EXPECT_EQ(named.connection(network), "Network printer 192.168.1.87:9100");
    EXPECT_EQ(named.target(network), "192.168.1.87:9100");
    const SendContext context = named.sendContext(network, "Heat Time");
    EXPECT_EQ(context.kind, ConnectionKind::Network);
    EXPECT_EQ(context.connection, "Network printer 192.168.1.87:9100");
    EXPECT_EQ(context.setting, "Heat Time");
    // A later address is named at the next send.
    settings.setPrinterAddress("10.0.0.5");
    EXPECT_EQ(named.target(network), "10.0.0.5:9100");

    // Without settings, the connection text is empty and the target is the record's raw name, here
    // Ethernet rather than an address.
    const ConnectionNames bare;
    EXPECT_EQ(bare.connection(network), "");
    EXPECT_EQ(bare.target(network), "Ethernet");
    EXPECT_EQ(bare.sendContext(network).connection, "");
}

TEST(LineSettingsText, ShowsSpeedDataBitsParityAndStopBits) {
    EXPECT_EQ(
        lineSettingsText({.baud = 9600, .dataBits = 7, .parity = Parity::Even, .stopBits = StopBits::Two}),
        "9600 7E2");
    // Stop bits left unset show as 1, so 8 data bits, odd parity and one stop bit read 8O1.
    EXPECT_EQ(lineSettingsText({.baud = 115200, .dataBits = 8, .parity = Parity::Odd}), "115200 8O1");
}

TEST(ResultDetail, SuccessTellsWhereAndWhatFailureAddsTheReasonAndTheNextStep) {
    const SendContext context{
        .kind = ConnectionKind::Usb, .connection = "USB printer /dev/usb/lp0", .setting = "Duplex Mode"};
    // A success adds no reason and no hint; the setting line appears because the context names
    // one.
    EXPECT_EQ(resultDetail({NoticeKind::Success, "PO_GSTR_SET_SUCCESS", {}}, context),
              "Connection: USB printer /dev/usb/lp0\nSetting: Duplex Mode");
    // Here the setting is empty, so its line is dropped, and the failure lists the connection, the
    // reason, then the hint for this kind and message.
    const std::string failed =
        resultDetail({NoticeKind::Error, "PO_GSTR_OPEN_USB_FAIL", "Permission denied (join the group lp)"},
                     {.kind = ConnectionKind::Usb, .connection = "USB printer /dev/usb/lp0", .setting = {}});
    EXPECT_EQ(failed,
              "Connection: USB printer /dev/usb/lp0\nReason: Permission denied (join the group lp)\n" +
                  nextStepHint(ConnectionKind::Usb, "PO_GSTR_OPEN_USB_FAIL"));
    // Nothing known: nothing added.
    EXPECT_EQ(resultDetail({NoticeKind::Success, "PO_GSTR_SET_SUCCESS", {}}, {}), "");
}

TEST(ResultDetail, EveryFailureOfEveryKindHasANextStep) {
    // Five kinds times five failure messages: all 25 pairs must yield a non-empty hint.
    for (const auto kind : {ConnectionKind::Serial, ConnectionKind::Parallel, ConnectionKind::Network,
                            ConnectionKind::Usb, ConnectionKind::Spooler})
        for (const MessageId failure :
             {MessageId{"PO_GSTR_SET_FAIL"}, MessageId{"PO_GSTR_OPEN_COM_FAIL"},
              MessageId{"PO_GSTR_OPEN_PRINTER_FAIL"}, MessageId{"PO_GSTR_START_DOC_FAIL"},
              MessageId{"PO_GSTR_WRITE_USB_FAIL"}})
            EXPECT_FALSE(nextStepHint(kind, failure).empty()) << static_cast<int>(kind) << failure.key();
    // Two hints are spot-checked for the concrete step they name.
    EXPECT_NE(nextStepHint(ConnectionKind::Network, "PO_GSTR_SET_FAIL").find("Config Port"),
              std::string::npos);
    EXPECT_NE(nextStepHint(ConnectionKind::Spooler, "PO_GSTR_OPEN_PRINTER_FAIL").find("lpstat"),
              std::string::npos);
}

}  // namespace
}  // namespace kq
