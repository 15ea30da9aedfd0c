#pragma once
// A message identifier names a text of the catalog ("PO_GSTR_SET_FAIL"). Ids
// written in the code are checked at compile time against the built-in texts,
// so a misspelt id does not build.

#include <string_view>

#include "catalog/builtin_table.h"
#include "catalog/window_texts.h"

namespace kq {

constexpr bool isKnownMessageId(std::string_view id) {
    for (const auto& row : kBuiltinTable)
        if (row.id == id) return true;
    for (const auto& row : kExtraTexts)
        if (row.id == id) return true;
    for (const auto& row : kWindowTexts)
        if (row.id == id) return true;
    return false;
}

class MessageId {
public:
    // Unknown ids end constant evaluation here, which turns into a build error.
    consteval MessageId(const char* id) : id_(id) {  // NOLINT(google-explicit-constructor)
        if (!isKnownMessageId(id_)) throw "unknown message id";
    }

    constexpr std::string_view key() const { return id_; }
    friend constexpr bool operator==(MessageId a, MessageId b) { return a.id_ == b.id_; }

private:
    std::string_view id_;
};

}  // namespace kq
