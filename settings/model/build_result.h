#pragma once
// What every command builder gives: the finished command, or the message the
// page shows when it refuses the input (and then nothing is sent).

#include <expected>

#include "catalog/message_id.h"
#include "connection/model/bytes.h"

namespace kq {

using BuildResult = std::expected<Bytes, MessageId>;

inline std::unexpected<MessageId> refuse(MessageId id) {
    return std::unexpected<MessageId>(id);
}

}  // namespace kq
