#include <gtest/gtest.h>

#include <random>

#include "connection/model/hex_text.h"
#include "sim/decoder.h"
#include "support/hang_guard.h"

namespace kq::sim {
namespace {

using Lines = std::vector<std::string>;

// A small table of its own, so the decoding rules are tested apart from the
// printer's commands.
RecogniserTable exampleTable() {
    RecogniserTable table;
    table.push_back(
        fixedLength({0x1F}, 2, [](ByteView c, PrinterState&) { return "short " + std::to_string(c[1]); }));
    table.push_back(fixedLength({0x1F, 0x73}, 3, [](ByteView c, PrinterState& state) {
        state.setValue("s", "value", c[2]);
        return "long " + std::to_string(c[2]);
    }));
    // A text ended by a NUL; an empty one is not a command.
    table.push_back({{0x2A},
                     [](ByteView c, PrinterState&) -> std::optional<Decoded> {
                         if (c.size() < 3) return std::nullopt;
                         return Decoded{c.size(), "text " + std::string(c.begin() + 1, c.end() - 1)};
                     },
                     Terminator{0x00, 1}});
    return table;
}

TEST(Decoder, SplitsCommandsGroupsUnknownBytesAndPrefersTheLongestPrefix) {
    struct Case {
        Bytes bytes;
        Lines lines;
    };
    const std::vector<Case> cases{
        {{}, {}},
        {{0x1F, 0x73, 0x05}, {"long 5"}},
        {{0x1F, 0x01, 0x1F, 0x73, 0x02}, {"short 1", "long 2"}},
        {{0xAA, 0xBB, 0x1F, 0x02, 0xCC}, {"unknown bytes: AA BB", "short 2", "unknown bytes: CC"}},
        // Too short for the long command: the short one takes what fits.
        {{0x1F, 0x73}, {"short 115"}},
        // Too short for any command: shown as it came.
        {{0x00, 0x1F}, {"unknown bytes: 00 1F"}},
        // A text runs to its terminator, whatever lies between.
        {{0x2A, 0x41, 0x2A, 0x42, 0x00, 0x1F, 0x03}, {"text A*B", "short 3"}},
        {{0x2A, 0x41, 0x42}, {"unknown bytes: 2A 41 42"}},
        // A terminator before a prefix does not end that prefix's text.
        {{0x2A, 0x00, 0x2A, 0x43, 0x00}, {"unknown bytes: 2A 00", "text C"}},
    };
    for (const auto& c : cases) {
        PrinterState state;
        EXPECT_EQ(decode(c.bytes, exampleTable(), state), c.lines);
    }
}

TEST(Decoder, RecognisersKeepTheirPartOfTheState) {
    PrinterState state;
    decode(Bytes{0x1F, 0x73, 0x07, 0x1F, 0x73, 0x09}, exampleTable(), state);
    EXPECT_EQ(state.section("s").value("value").toInt(), 9);
}

TEST(BaseDecoder, ShowsEveryFieldAndFlagsValuesThePrinterDoesNotKnow) {
    PrinterState state;
    const Bytes changed{0x1F, 0x73, 0x05, 0x01, 0x01, 0x01, 0x01, 0x01, 0x31, 0x02,
                        0x02, 0x1F, 0x72, 0x01, 0x1F, 0x74, 0x01, 0x12, 0x54};
    EXPECT_EQ(
        decode(changed, allRecognisers(), state),
        (Lines{"base settings: code page 0x31 Armenian, baud 115200, parity Even, font Font-C, density Dark, "
               "40 chars/line, buzzer off, drawer off, cutter off",
               "auto reprint: on", "buzzer after print: on", "self-test page printed"}));
    EXPECT_EQ(state.section("base").value("baudRate").toString(), "115200");
    EXPECT_TRUE(state.section("base").value("autoReprint").toBool());

    const Bytes odd{0x1F, 0x73, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0B, 0x00, 0x00};
    EXPECT_EQ(
        decode(odd, allRecognisers(), state),
        Lines{"base settings: code page 0x0B (no such code page), baud 0x09 (no such entry), parity None, "
              "font Font-A, density Normal, 48 chars/line, buzzer on, drawer on, cutter on"});
}

// Streams made to cost the most: each prefix the printer knows, over and over
// (a text command then never finds its end, a length field always points past
// it), and arbitrary bytes. Each decodes in a child with a generous limit of
// CPU time that only guards against a runaway: a recogniser that searches the
// rest of the stream at every prefix needs minutes here, a linear one about a
// second even in a sanitized debug build.
TEST(Decoder, CraftedStreamsDecodeWithoutSearchingTheRestAtEveryPrefix) {
    constexpr std::size_t kLength = 240'000;
    std::vector<std::pair<std::string, Bytes>> streams;
    for (const auto& r : allRecognisers()) {
        Bytes stream;
        while (stream.size() + r.prefix.size() <= kLength)
            stream.insert(stream.end(), r.prefix.begin(), r.prefix.end());
        streams.emplace_back("prefix " + hexText(r.prefix), std::move(stream));
    }
    std::mt19937 generator(17);
    Bytes arbitrary(kLength);
    for (auto& b : arbitrary) b = static_cast<std::uint8_t>(generator());
    streams.emplace_back("arbitrary bytes", std::move(arbitrary));

    for (const auto& [name, stream] : streams) {
        const auto code = test::finishesWithin(std::chrono::seconds{30}, [&stream] {
            PrinterState state;
            std::size_t lines = 0;
            decode(stream, allRecognisers(), state, [&lines](std::string) { ++lines; });
            return lines > 0 ? 0 : 1;
        });
        EXPECT_EQ(code, 0) << name << (code ? "" : ": still decoding at the limit");
    }
}

}  // namespace
}  // namespace kq::sim
