/*
 * Tests that a YAML profile turns into one built step per settings item, in order, each with the
 * byte strings its command sends, and that a bad profile is refused with a line, a column and a
 * message. The build helper chains readProfile and buildProfile, so parse errors and build errors
 * both arrive as one ProfileError.
 */
#include <gtest/gtest.h>

#include "catalog/catalog.h"
#include "cli/profile_builder.h"
#include "profiles/model/profile_reader.h"

namespace kq::cli {
namespace {

// A read failure is passed through unchanged, so the cases below see YAML syntax errors and
// command errors through the same error type.
std::expected<std::vector<BuiltStep>, ProfileError> build(const std::string& yaml) {
    auto profile = readProfile(yaml);
    if (!profile) return std::unexpected(profile.error());
    return buildProfile(*profile);
}

TEST(ProfileBuilder, BuildsEachStepInOrderWithItsCommandsBytes) {
    const auto built = build(
        "printers: [tcp://192.0.2.10, usb]\n"
        "settings:\n"
        "  - base: {baud: 9600, font: B, no-buzzer: true, no-drawer: false, code-page: 0xFF}\n"
        "  - heat-time: 500\n"
        "  - blackmark: [length, 30]\n"
        "  - self-test\n"
        "  - wifi: {ssid: Shop, wpa: wpa, key: \"-dash\"}\n");
    ASSERT_TRUE(built) << built.error().message;
    // Five items in, five steps out; the blackmark step at index 2 is built, but its bytes are not
    // checked here.
    ASSERT_EQ(built->size(), 5u);
    EXPECT_EQ((*built)[0].command, "base");
    // Flags false are left out (the drawer stays on); 0xFF is a number.
    EXPECT_EQ((*built)[0].sends, (std::vector<Bytes>{{0x1F, 0x73, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF,
                                                      0x00, 0x01, 0x1F, 0x72, 0x00, 0x1F, 0x74, 0x00}}));
    EXPECT_EQ((*built)[1].sends,
              (std::vector<Bytes>{{0x1F, 0x68, 0x01, 0xF4, 0x01, 0x1F, 0x68, 0x00, 0xF4, 0x01}}));
    EXPECT_EQ((*built)[3].sends, (std::vector<Bytes>{{0x12, 0x54}}));
    // A value that starts with a dash stays the value of its option.
    const Bytes& wifi = (*built)[4].sends.at(0);
    // std::end of the literal points past its terminating NUL, so the minus one searches for the
    // five characters alone.
    EXPECT_NE(std::search(wifi.begin(), wifi.end(), std::begin("-dash"), std::end("-dash") - 1), wifi.end());
}

TEST(ProfileBuilder, RefusesWithThePlaceAndTheMessage) {
    startCatalog();
    struct Case {
        const char* item;  // the third line of the profile, after a good first item
        int line;
        int column;
        const char* message;
    };
    // Line and column are 1-based and point at the offending part: column 5 is the command key
    // after "  - ", column 12 the option key after "  - base: {", and for "{baud: 1234}" column 18
    // is the value, since "  - base: {baud: " is 17 characters.
    const Case cases[] = {
        {"  - nothing: 1", 3, 5, "unknown command nothing"},
        {"  - status: {json: true}", 3, 5, "status is not a settings command"},
        {"  - base: {bogus: 1}", 3, 12, "base: unknown option bogus"},
        {"  - base: {help: true}", 3, 12, "base: unknown option help"},
        {"  - base: {baud: 1234}", 3, 18,
         "base: --baud: 1234 is not one of 4800|9600|19200|38400|57600|115200"},
        {"  - base: {baud: 9600, baud: 4800}", 3, 24, "base: option baud given twice"},
        {"  - base: {no-buzzer: 3}", 3, 23, "base: no-buzzer takes true or false"},
        {"  - base: {baud: [1]}", 3, 18, "base: option baud must be a single value"},
        {"  - base: {baud: }", 3, 12, "base: option baud has no value"},
        // The pages' own messages for free-text numbers and missing fields.
        {"  - heat-time: 99999", 3, 16, "You input must be less than 800"},
        {"  - heat-time: -5", 3, 16, "Please input a number"},
        {"  - bt-name: {name: x}", 3, 5, "Please input pin"},
        {"  - blackmark: [enable, 3]", 3, 17,
         "blackmark: only length, width, print-offset and cut-offset take MM"},
        {"  - dhcp: maybe", 3, 11, "dhcp: state: maybe is not one of enable|disable"},
        {"  - {base: {}, heat-time: 300}", 3, 5,
         "a settings item is a command, or a map of one command to its arguments"},
        {"  - base: [1, 2", 4, 1, "end of sequence flow not found"},
        {"colour: red", 3, 1, "unknown key colour (a profile has settings and printers)"},
    };
    for (const auto& c : cases) {
        const auto built = build(std::string{"settings:\n  - self-test\n"} + c.item + "\n");
        ASSERT_FALSE(built) << c.item;
        EXPECT_EQ(built.error().at.line, c.line) << c.item;
        EXPECT_EQ(built.error().at.column, c.column) << c.item;
        EXPECT_EQ(built.error().message, c.message) << c.item;
    }
    // The printed form is file, line and column joined by colons, then the message.
    EXPECT_EQ(profileErrorText("shop.yaml", {{3, 18}, "bad"}), "shop.yaml:3:18: bad");
    EXPECT_FALSE(build("printers: [usb]\n")) << "a profile without settings";
    EXPECT_FALSE(build("- base\n")) << "a list instead of a map";
}

}  // namespace
}  // namespace kq::cli
