/*
 * Checks that profileText writes a profile that readProfile reads back with the same printers,
 * commands, arguments and options. This covers words YAML would otherwise read as numbers,
 * booleans or null, words with quotes, colons or hashes, non-ASCII text and an empty word. shape
 * prints both profiles without positions, so only content is compared.
 */
#include <gtest/gtest.h>

#include "profiles/model/profile_reader.h"
#include "profiles/model/profile_writer.h"

namespace kq {
namespace {

ProfileWord word(std::string text) {
    // The place is left empty; shape ignores places, so written and read words compare equal on
    // text alone.
    return {std::move(text), {}};
}

// What the reader gives back, without the places.
std::string shape(const Profile& profile) {
    std::string text;
    for (const auto& printer : profile.printers) text += "printer " + printer.text + "\n";
    for (const auto& step : profile.steps) {
        text += step.command.text;
        for (const auto& argument : step.arguments) text += " [" + argument.text + "]";
        for (const auto& option : step.options)
            text += " " + option.name.text + "=[" + option.value.text + "]";
        text += "\n";
    }
    return text;
}

TEST(ProfileWriter, ReadsBackAsTheSameStepsWhateverTheWordsLookLike) {
    Profile profile;
    profile.printers = {word("tcp://192.0.2.10"), word("usb")};
    profile.steps = {
        {word("self-test"), {}, {}},
        {word("heat-time"), {word("300")}, {}},
        {word("blackmark"), {word("length"), word("300")}, {}},
        // Words YAML would otherwise read as numbers, booleans or nothing.
        {word("base"), {}, {{word("code-page"), word("0xFF")}, {word("no-buzzer"), word("true")}}},
        {word("auto-reprint"), {word("on")}, {}},
        {word("sequence-number"), {word("007B")}, {}},
        {word("wifi"), {}, {{word("ssid"), word("Shop: #1 \"north\"")}, {word("key"), word("~")}}},
        {word("bt-name"), {}, {{word("name"), word("打印机")}, {word("pin"), word("")}}},
    };
    // The second argument comes out as the first line, as a # comment.
    const std::string text = profileText(profile, "saved for the test");
    EXPECT_TRUE(text.starts_with("# saved for the test\n")) << text;
    const auto read = readProfile(text);
    ASSERT_TRUE(read) << read.error().message << "\n" << text;
    EXPECT_EQ(shape(*read), shape(profile)) << text;
}

TEST(ProfileWriter, WithoutPrintersOnlyTheSettings) {
    Profile profile;
    profile.steps = {{word("barcode-2d"), {word("enable")}, {}}};
    // With no printers only the settings list is written, and each argument is quoted.
    EXPECT_EQ(profileText(profile), "settings:\n  - barcode-2d: \"enable\"\n");
}

}  // namespace
}  // namespace kq
