#include "connection/model/payload.h"

#include <algorithm>

namespace kq {

std::expected<ByteView, Outcome> MemoryPayload::next() {
    const std::size_t length = std::min(kPieceSize, bytes_.size() - at_);
    const ByteView piece = bytes_.subspan(at_, length);
    at_ += length;
    return piece;
}

std::expected<ByteView, Outcome> WatchedPayload::next() {
    // Everything handed out before was written, or the channel would not ask.
    if (sink_) sink_(handedOut_);
    auto piece = inner_.next();
    if (piece) handedOut_ += piece->size();
    return piece;
}

}  // namespace kq
