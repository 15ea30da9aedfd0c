/*
 * Checks that parsePrinterList yields one trimmed target per line, skipping blank lines, comment
 * lines, trailing " # " comments and CR, while cups:room#2 keeps its '#'.
 */
#include <gtest/gtest.h>

#include "cli/printer_list.h"

namespace kq::cli {
namespace {

TEST(PrinterList, OneTargetALineWithoutBlanksAndComments) {
    EXPECT_EQ(parsePrinterList("# shop 1\n  tcp://192.0.2.10  \n\ntcp://192.0.2.11 # till 2\r\n"
                               "cups:room#2\n\t# indented comment\nusb\n"),
              (std::vector<std::string>{"tcp://192.0.2.10", "tcp://192.0.2.11", "cups:room#2", "usb"}));
    EXPECT_TRUE(parsePrinterList("# nothing\n\n").empty());
}

}  // namespace
}  // namespace kq::cli
