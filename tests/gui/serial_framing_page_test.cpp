/*
 * Checks SerialFramingPage's labels, list entries and defaults, and that each of its four combo
 * boxes sets its own byte of the command sent when setButton is pressed.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "page_harness.h"
#include "qt_environment.h"
#include "settings/model/serial_framing_commands.h"
#include "settings/views/serial_framing_page.h"

namespace kq {
namespace {

using Harness = test::PageHarness<SerialFramingPage>;

TEST(SerialFramingPage, SendsTheDefaultFraming) {
    Harness h;
    h.press("setButton");
    // The page's initial choices must match those of a default-built input for this to hold.
    h.expectSentOnce(buildSerialFraming({}));
}

TEST(SerialFramingPage, EveryListReachesItsOwnByte) {
    Harness h;
    // Every list is moved off its default at once, and the result is pinned as literal bytes, so
    // two lists writing into the same byte would show.
    h.choose("dataBitsCombo", "7 bits");
    h.choose("parityCombo", "Even");
    h.choose("stopBitsCombo", "2 bits");
    h.choose("handshakeCombo", "Hardware");
    h.press("setButton");
    h.expectSentOnce("1F 62 53 02 02 01 02");
}

TEST(SerialFramingPage, ListsAndLabelsWithAStopBitsLabelThatKeepsItsLayoutText) {
    Harness h;
    EXPECT_EQ(h.find<QLabel>("stopBitsLabel").text(), "Stop bits:");
    EXPECT_EQ(h.find<QLabel>("handshakeLabel").text(), "Hand shake:");
    EXPECT_EQ(h.entries("dataBitsCombo"), (QStringList{"7 bits", "*8 bits"}));
    EXPECT_EQ(h.entries("parityCombo"), (QStringList{"*None", "Odd", "Even"}));
    EXPECT_EQ(h.entries("stopBitsCombo"), (QStringList{"*1 bit", "2 bits"}));
    EXPECT_EQ(h.entries("handshakeCombo"), (QStringList{"None", "*XON/XOFF", "Hardware"}));
}

}  // namespace
}  // namespace kq
