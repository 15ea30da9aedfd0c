#pragma once
// What one send delivers. A channel takes it piece by piece, so a transfer as
// large as a firmware file goes out without being held in memory whole, and
// whoever watches the pieces go knows how far the send has come.

#include <cstdint>
#include <expected>
#include <functional>

#include "connection/model/bytes.h"
#include "connection/model/outcome.h"

namespace kq {

// The largest piece the payloads here hand out: small enough that progress
// moves every few seconds even on a slow serial line, large enough that a
// fast network is not held up by the number of writes.
inline constexpr std::size_t kPieceSize = 8 * 1024;

class Payload {
public:
    virtual ~Payload() = default;

    // Every byte the send delivers.
    virtual std::uint64_t size() const = 0;

    // The next piece, valid until the next call; an empty piece once every
    // byte was given. A channel asks for a piece only after it wrote the
    // previous one. A source that cannot give its bytes (a file that fails
    // to read) gives the failure to report instead.
    virtual std::expected<ByteView, Outcome> next() = 0;
};

// Bytes in memory, owned by the caller, who keeps them alive for the send.
class MemoryPayload final : public Payload {
public:
    explicit MemoryPayload(ByteView bytes) : bytes_(bytes) {}
    std::uint64_t size() const override { return bytes_.size(); }
    std::expected<ByteView, Outcome> next() override;

private:
    ByteView bytes_;
    std::size_t at_ = 0;
};

// How far a send has come: the bytes written so far.
using ProgressSink = std::function<void(std::uint64_t written)>;

// How far a transfer of several sends has come, in bytes of all of them.
using TransferProgress = std::function<void(std::uint64_t sent, std::uint64_t total)>;

// Passes another payload's pieces on and tells the sink, each time the
// channel comes back for more, how much it has written.
class WatchedPayload final : public Payload {
public:
    WatchedPayload(Payload& inner, ProgressSink sink) : inner_(inner), sink_(std::move(sink)) {}
    std::uint64_t size() const override { return inner_.size(); }
    std::expected<ByteView, Outcome> next() override;

private:
    Payload& inner_;
    ProgressSink sink_;
    std::uint64_t handedOut_ = 0;
};

}  // namespace kq
