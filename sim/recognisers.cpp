// The simulator's table of recognisers: one registration line per file of
// sim/decode_*.cpp.

#include "sim/decoder.h"

namespace kq::sim {

void registerBaseRecognisers(RecogniserTable& table);  // decode_base.cpp

const RecogniserTable& allRecognisers() {
    static const RecogniserTable table = [] {
        RecogniserTable t;
        registerBaseRecognisers(t);
        return t;
    }();
    return table;
}

}  // namespace kq::sim
