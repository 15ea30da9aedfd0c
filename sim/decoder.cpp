#include "sim/decoder.h"

#include <algorithm>

#include "connection/hex_text.h"

namespace kq::sim {

Recogniser fixedLength(Bytes prefix, std::size_t length,
                       std::function<std::string(ByteView command, PrinterState& state)> describe) {
    return {std::move(prefix),
            [length, describe = std::move(describe)](ByteView bytes,
                                                     PrinterState& state) -> std::optional<Decoded> {
                if (bytes.size() < length) return std::nullopt;
                return Decoded{length, describe(bytes.first(length), state)};
            }};
}

std::string unknownLine(ByteView bytes) {
    return "unknown bytes: " + hexText(bytes);
}

std::vector<std::string> decode(ByteView bytes, const RecogniserTable& table, PrinterState& state) {
    std::vector<const Recogniser*> byLength;
    for (const auto& r : table) byLength.push_back(&r);
    std::stable_sort(byLength.begin(), byLength.end(), [](const Recogniser* a, const Recogniser* b) {
        return a->prefix.size() > b->prefix.size();
    });

    std::vector<std::string> lines;
    std::size_t unknownStart = 0;
    std::size_t at = 0;
    auto flushUnknown = [&] {
        if (unknownStart < at) lines.push_back(unknownLine(bytes.subspan(unknownStart, at - unknownStart)));
    };
    while (at < bytes.size()) {
        const ByteView rest = bytes.subspan(at);
        std::optional<Decoded> found;
        for (const Recogniser* r : byLength) {
            if (rest.size() < r->prefix.size() ||
                !std::equal(r->prefix.begin(), r->prefix.end(), rest.begin()))
                continue;
            found = r->decode(rest, state);
            if (found && found->length >= r->prefix.size() && found->length <= rest.size()) break;
            found.reset();
        }
        if (!found) {
            ++at;
            continue;
        }
        flushUnknown();
        lines.push_back(std::move(found->line));
        at += found->length;
        unknownStart = at;
    }
    flushUnknown();
    return lines;
}

}  // namespace kq::sim
