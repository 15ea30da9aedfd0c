/*
 * Checks each Big5 page builder on its own. Every row of the page sends its own command, built
 * from a single enum value, so each case pairs one builder call with the full bytes it must
 * produce. Defaults come from a default-constructed Big5Input, so a changed default fails here.
 */
#include <gtest/gtest.h>

#include "command_text.h"
#include "settings/model/big5_commands.h"

namespace kq {
namespace {

using test::shown;

TEST(Big5, EachRowSendsItsOwnCommand) {
    const Big5Input defaults;
    // The results are built when the array is initialised, so each builder runs once.
    const std::pair<BuildResult, const char*> cases[] = {
        {buildEmulation(defaults.emulation), "1F 1B 1F DC 10 11 12 15 16 17 55"},
        {buildEmulation(Emulation::Star), "1F 1B 1F DC 10 11 12 15 16 17 33"},
        {buildCharacterSet(defaults.characterSet), "1F 1B 1F EE 11 12 13 55 0A"},
        {buildCharacterSet(CharacterSet::Big5), "1F 1B 1F EE 11 12 13 33 0A"},
        {buildPrintSpeed(defaults.speed), "1F 1B 1F 96 01 02 03 11 12 13 77 0D"},
        {buildPrintSpeed(PrintSpeed::Mm120), "1F 1B 1F 96 01 02 03 11 12 13 88 0D"},
        {buildPrintSpeed(PrintSpeed::Mm250), "1F 1B 1F 96 01 02 03 11 12 13 55 0D"},
        {buildBarcodeRatio(defaults.barcodeRatio), "1F 1B 1F A0 18 17 16 01 02 03 44"},
        {buildBarcodeRatio(BarcodeRatio::Old1To2), "1F 1B 1F A0 18 17 16 01 02 03 88"},
        {buildPaperWidth(PaperWidth::Mm58), "1F 1B 1F A4 01 02 03 11 12 13 33"},
        {buildAutoReprintMode(defaults.autoReprint), "1F 1B 1F F4 11 22 33 55"},
        {buildAutoReprintMode(AutoReprintMode::Off), "1F 1B 1F F4 11 22 33 33"},
    };
    for (const auto& [built, expected] : cases) EXPECT_EQ(shown(built), expected);
}

}  // namespace
}  // namespace kq
