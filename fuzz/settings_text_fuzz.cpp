// The text fields of the settings pages and kqtool, as anyone may type or
// paste them: every builder either refuses with a message or builds a
// command whose length fields and terminators match the bytes it carries.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "netprinters/model/found_printer.h"
#include "settings/model/black_mark_commands.h"
#include "settings/model/bluetooth_commands.h"
#include "settings/model/ethernet_commands.h"
#include "settings/model/heat_time_commands.h"
#include "settings/model/number_word.h"
#include "settings/model/page_input.h"
#include "settings/model/printer_text.h"
#include "settings/model/sequence_number_commands.h"
#include "settings/model/wifi_commands.h"

namespace {

// An abort makes libFuzzer record the current input as a crash.
void require(bool condition) {
    if (!condition) std::abort();
}

// A refusal names a message; a command is never empty.
void checkBuilt(const kq::BuildResult& result) {
    // Only a success is checked; a refusal is not inspected here.
    if (result) require(!result->empty());
}

// Counts the bytes equal to value, used below to count NUL terminators.
std::size_t count(const kq::Bytes& bytes, std::uint8_t value) {
    return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), value));
}

// Every reader is run to catch crashes. Two round trips are required: an IPv4 address or MAC that
// parses must parse back from its own printed text to the same value, and firstCharacters must
// never lengthen the text.
void numbers(const std::string& text) {
    static_cast<void>(kq::isDecimal(text));
    static_cast<void>(kq::readNumberField(text));
    static_cast<void>(kq::readLeadingInteger(text, 5));
    static_cast<void>(kq::characterCount(text));
    require(kq::firstCharacters(text, 4).size() <= text.size());
    static_cast<void>(kq::readMacField(text));
    static_cast<void>(kq::parseNumber(text));
    if (const auto ip = kq::parseIpv4(text)) require(kq::parseIpv4(kq::dottedText(*ip)) == ip);
    if (const auto mac = kq::parseMac(text)) require(kq::parseMac(kq::macColonText(*mac)) == mac);
}

// One text feeds the five single-number builders, the first Bluetooth field and numbers; the other
// Bluetooth fields and each MAC field take further strings from the input.
void numberFields(FuzzedDataProvider& in) {
    const std::string text = in.ConsumeRandomLengthString();
    checkBuilt(kq::buildHeatTime(text));
    checkBuilt(kq::buildBlackMarkLength(text));
    checkBuilt(kq::buildBlackMarkWidth(text));
    checkBuilt(kq::buildPrintStartOffset(text));
    checkBuilt(kq::buildCutOffset(text));
    kq::BluetoothParamsInput params;
    params.idleTime = text;
    params.offTime = in.ConsumeRandomLengthString();
    params.maxFeed = in.ConsumeRandomLengthString();
    params.pageLength = in.ConsumeRandomLengthString();
    checkBuilt(kq::buildBluetoothParams(params));
    kq::MacAddressInput mac;
    for (auto& field : mac.fields) field = in.ConsumeRandomLengthString();
    checkBuilt(kq::buildMacAddress(mac));
    numbers(text);
}

void wifi(FuzzedDataProvider& in) {
    kq::WifiInput input;
    input.ssid = in.ConsumeRandomLengthString();
    // Picking a value consumes input and may give NoneSelected, so the builder's refusal of a
    // missing choice is exercised too.
    input.security = in.PickValueInArray({kq::WifiSecurity::NoneSelected, kq::WifiSecurity::Open,
                                          kq::WifiSecurity::Wpa, kq::WifiSecurity::Wep});
    input.pskKey = in.ConsumeRandomLengthString();
    input.wepKey = in.ConsumeRandomLengthString();
    const auto built = kq::buildWifi(input);
    checkBuilt(built);
    if (!built) return;
    // 1F 77, the SSID's length and bytes: the length byte covers them exactly.
    const auto ssid = kq::encodePrinterText(input.ssid);
    require(ssid.has_value() && ssid->size() <= kq::kWifiTextMaxBytes);
    require(built->size() >= 3 + ssid->size() && (*built)[2] == ssid->size());
    require(std::equal(ssid->begin(), ssid->end(), built->begin() + 3));
}

// Texts ended by a NUL carry no NUL of their own, or the printer would cut them.
void bluetoothTexts(FuzzedDataProvider& in) {
    const kq::BluetoothNameInput name{in.ConsumeRandomLengthString(), in.ConsumeRandomLengthString()};
    const auto builtName = kq::buildBluetoothName(name);
    checkBuilt(builtName);
    // Each of the two fields ends in one NUL, so exactly two zero bytes with the last at the end
    // proves no zero came from the texts themselves.
    if (builtName) require(count(*builtName, 0) == 2 && builtName->back() == 0);
    const kq::BluetoothModelInput model{in.ConsumeRandomLengthString(), in.ConsumeRandomLengthString()};
    const auto builtModel = kq::buildBluetoothModel(model);
    checkBuilt(builtModel);
    if (builtModel) require(count(*builtModel, 0) == 2 && builtModel->back() == 0);
}

// 1F 77, four sequence bytes, two bytes of the second number: always 8.
void sequenceNumber(FuzzedDataProvider& in) {
    const kq::SequenceNumberInput input{in.ConsumeRandomLengthString(), in.ConsumeRandomLengthString()};
    const auto built = kq::buildSequenceNumber(input);
    checkBuilt(built);
    // A successful build is exactly 8 bytes, whatever the two texts held.
    if (built) require(built->size() == 8);
}

void encodings(FuzzedDataProvider& in) {
    static const std::array<std::string, 6> kCharsets{"UTF-8", "GB18030",    "BIG5",
                                                      "CP437", "ISO-8859-1", "ASCII"};
    // The charset is picked first; everything left in the input becomes the text.
    const std::string& charset = in.PickValueInArray(kCharsets);
    const std::string text = in.ConsumeRemainingBytesAsString();
    const auto encoded = kq::encodeText(text, charset);
    // An encoded text must hold no zero byte, since a NUL would cut it short on the printer.
    if (encoded) require(count(*encoded, 0) == 0);
    const auto bounded = kq::encodePrinterText(text, 16, "PO_GSTR_TEXT_NOT_ENCODABLE");
    // A bounded encoding may succeed only within its limit of 16 bytes.
    if (bounded) require(bounded->size() <= 16);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Texts go to the printer in the locale's character set.
    std::setlocale(LC_ALL, "C.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in{data, size};
    // The consumed integer picks one of five groups; any value not matched by the first four cases
    // runs the charset encodings.
    switch (in.ConsumeIntegralInRange(0, 4)) {
        case 0:
            numberFields(in);
            break;
        case 1:
            wifi(in);
            break;
        case 2:
            bluetoothTexts(in);
            break;
        case 3:
            sequenceNumber(in);
            break;
        default:
            encodings(in);
            break;
    }
    return 0;
}
