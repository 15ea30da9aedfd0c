// Any bytes a client may send kqsim: every byte ends up in exactly one line
// (a command or a run of unknown bytes), and the state stays writable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sim/decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kq::sim::PrinterState state;
    std::size_t lines = 0;
    kq::sim::decode(kq::ByteView{data, size}, kq::sim::allRecognisers(), state, [&lines](std::string line) {
        if (line.empty()) std::abort();
        ++lines;
    });
    // A line takes at least one byte, and nothing is dropped silently.
    if (lines > size || (size > 0 && lines == 0)) std::abort();
    static_cast<void>(state.toJson());
    return 0;
}
