// The real-time status requests (10 04 n). They are answered as they arrive
// (sim/status_answer.cpp); here they are only named in the output.

#include "sim/decoder.h"

namespace kq::sim {

void registerStatusRecognisers(RecogniserTable& table) {
    table.push_back(fixedLength({0x10, 0x04}, 3, [](ByteView c, PrinterState&) {
        switch (c[2]) {
            case 1:
                return std::string{"status request: printer"};
            case 2:
                return std::string{"status request: offline cause"};
            case 3:
                return std::string{"status request: error cause"};
            case 4:
                return std::string{"status request: paper roll sensor"};
            default:
                return "status request: " + std::to_string(c[2]) + " (unknown)";
        }
    }));
}

}  // namespace kq::sim
