#pragma once
// Text bound for the printer (SSID, keys, Bluetooth names, the sequence
// number). The program keeps text as UTF-8; the printer gets it in the
// locale's character set, so the program must have called setlocale first.
// A character that set cannot hold refuses the whole text: nothing is dropped
// or replaced behind the operator's back, and length fields count the bytes
// produced here.

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include "catalog/message_id.h"
#include "connection/model/bytes.h"

namespace kq {

// The character set of the current LC_CTYPE locale, as iconv names it.
std::string localeCharset();

// `utf8` in `charset`. Refused with PO_GSTR_TEXT_NOT_ENCODABLE when a
// character has no form there, the text is not valid UTF-8 or holds a NUL
// (the printer ends texts at NUL).
std::expected<Bytes, MessageId> encodeText(std::string_view utf8, const std::string& charset);

// The same in the locale's character set.
std::expected<Bytes, MessageId> encodePrinterText(std::string_view utf8);

// The same, refused with `tooLong` when the bytes exceed `maxBytes`.
std::expected<Bytes, MessageId> encodePrinterText(std::string_view utf8, std::size_t maxBytes,
                                                  MessageId tooLong);

}  // namespace kq
