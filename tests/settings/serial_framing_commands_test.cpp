/*
 * Checks the serial framing command with the default input and with every field changed from its
 * default.
 */
#include <gtest/gtest.h>

#include "command_text.h"
#include "settings/model/serial_framing_commands.h"

namespace kq {
namespace {

using test::shown;

TEST(SerialFraming, Bytes) {
    EXPECT_EQ(shown(buildSerialFraming({})), "1F 62 53 03 00 00 01");
    EXPECT_EQ(shown(buildSerialFraming({DataBits::Seven, Parity::Even, StopBits::Two, Handshake::Hardware})),
              "1F 62 53 02 02 01 02");
}

}  // namespace
}  // namespace kq
