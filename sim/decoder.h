#pragma once
// Turns the bytes a connection delivered into one readable line per
// recognised command, updating the printer state on the way. Bytes that no
// recogniser claims are grouped and shown as hex.
//
// Adding a command: write sim/decode_<area>.cpp with a
// register<Area>Recognisers(RecogniserTable&) function and add one line for it
// in sim/recognisers.cpp.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "connection/model/bytes.h"
#include "sim/printer_state.h"

namespace kq::sim {

struct Decoded {
    std::size_t length;  // bytes the command took, at least the prefix
    std::string line;    // what the printer understood
};

// Gets the bytes from the prefix on, up to the end of what arrived. Gives the
// command's length and line, or nullopt when the bytes do not hold a whole,
// well-formed command (they are then shown as unknown bytes).
using DecodeFunction = std::function<std::optional<Decoded>(ByteView bytes, PrinterState& state)>;

// A command that ends with its `count`-th `byte` after the prefix (count at
// least 1), such as texts each ended by a NUL.
struct Terminator {
    std::uint8_t byte;
    std::size_t count;
};

struct Recogniser {
    Bytes prefix;
    DecodeFunction decode;
    // Set for a command ended by terminator bytes: the decoder finds the end
    // itself and hands decode only the command's bytes, so a stream of
    // prefixes without terminators is not searched to its end at every prefix.
    std::optional<Terminator> terminator{};
};

using RecogniserTable = std::vector<Recogniser>;

// Every recogniser the simulator knows (sim/recognisers.cpp).
const RecogniserTable& allRecognisers();

// Recognisers with a fixed length: the line is made from the whole command.
Recogniser fixedLength(Bytes prefix, std::size_t length,
                       std::function<std::string(ByteView command, PrinterState& state)> describe);

using LineSink = std::function<void(std::string line)>;

// Decodes `bytes` in order, handing each line to `onLine` as soon as it is
// known. Where several prefixes match, the longest wins. Takes time linear in
// the length of `bytes`, whatever they hold.
void decode(ByteView bytes, const RecogniserTable& table, PrinterState& state, const LineSink& onLine);

// The same, collecting the lines.
std::vector<std::string> decode(ByteView bytes, const RecogniserTable& table, PrinterState& state);

// The line for bytes no recogniser claims.
std::string unknownLine(ByteView bytes);

}  // namespace kq::sim
