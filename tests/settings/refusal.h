#pragma once
// One refused input and the message it shows. A page, its builder and kqtool
// refuse alike, so each area's refusals are written once, in
// <area>_refusals.h, and the builder, page and kqtool tests all read them.

#include "catalog/message_id.h"

namespace kq::test {

struct Refusal {
    const char* text;   // as typed into the field or given to kqtool
    MessageId message;  // checked against the catalog when the test builds
};

}  // namespace kq::test
