#pragma once
// What one delivery brought (a TCP connection up to the sender's close, or
// what arrived on the pty before a pause). Its bytes are kept for decoding up
// to a bound. A firmware frame that opens a delivery is only counted as it
// arrives, so a frame of any size costs no memory; its bytes go to a spool
// file when the raw log needs them.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

#include "connection/model/bytes.h"

namespace kq::sim {

// A delivery keeps at most this much; a sender of more is shown as
// truncated rather than letting the simulator grow without bound.
inline constexpr std::size_t kMaxDelivery = 64 * 1024 * 1024;

class Delivery {
public:
    struct Firmware {
        std::uint64_t announced = 0;
        std::uint64_t received = 0;
    };

    // `spool`: keep a streamed frame's bytes on disk for the raw log.
    // `framesMayOpen`: whether a firmware frame at the start is one, and not
    // the rest of a logo definition the printer is still reading.
    Delivery(bool spool, bool framesMayOpen) : spool_(spool), framesMayOpen_(framesMayOpen) {}

    void add(ByteView bytes);

    bool empty() const { return !firmware_ && kept_.empty() && dropped_ == 0; }
    // The bytes to decode: all of them, or those after a streamed frame.
    ByteView kept() const { return kept_; }
    std::size_t dropped() const { return dropped_; }
    const std::optional<Firmware>& firmware() const { return firmware_; }

    // Every byte that arrived, as one line of hex. False when it cannot be written.
    bool writeRawLine(std::FILE* log) const;

private:
    void keep(ByteView bytes);

    struct CloseFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    bool spool_;
    bool framesMayOpen_;
    Bytes kept_;
    std::size_t dropped_ = 0;
    std::optional<Firmware> firmware_;
    Bytes prefix_;  // a streamed frame's six bytes
    std::unique_ptr<std::FILE, CloseFile> spoolFile_;
};

}  // namespace kq::sim
