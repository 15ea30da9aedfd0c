#pragma once
// The simulated printer's answers to the real-time status request 10 04 n,
// given at once while the connection is open, from a state the options set.

#include <cstdint>
#include <optional>

#include "connection/model/bytes.h"

namespace kq::sim {

enum class SimulatedPaper { Ok, NearEnd, Out };
enum class SimulatedError { None, Recoverable, Unrecoverable, Cutter };

struct SimulatedStatus {
    SimulatedPaper paper = SimulatedPaper::Ok;
    bool coverOpen = false;
    bool offline = false;
    SimulatedError error = SimulatedError::None;
    bool mute = false;  // never answers
};

// The reply byte to request n (1 to 4); none for another n. As on a real
// printer, an open cover, missing paper or an error also take it offline.
std::optional<std::uint8_t> statusReply(const SimulatedStatus& status, std::uint8_t n);

// Finds status requests in a stream that arrives in pieces (a request may be
// split between two reads) and gives the replies due for each piece.
class StatusRequestScanner {
public:
    explicit StatusRequestScanner(const SimulatedStatus& status) : status_(&status) {}

    Bytes feed(ByteView bytes);

private:
    const SimulatedStatus* status_;
    int matched_ = 0;  // bytes of 10 04 seen just before
};

}  // namespace kq::sim
