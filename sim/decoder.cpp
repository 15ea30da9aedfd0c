#include "sim/decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>

#include "connection/model/hex_text.h"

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

namespace {

// Finds where a terminated command ends. The decoder asks with rising start
// positions, so the terminators already found ahead are kept and no byte is
// searched twice: one pass over the stream answers every question.
class TerminatorSearch {
public:
    explicit TerminatorSearch(Terminator terminator) : terminator_(terminator) {}

    // One past the terminator that ends a command whose text starts at
    // `from`, or nullopt when the bytes hold too few terminators.
    std::optional<std::size_t> endFrom(ByteView bytes, std::size_t from) {
        if (terminator_.count == 0) return from;
        while (!ahead_.empty() && ahead_.front() < from) ahead_.pop_front();
        searched_ = std::max(searched_, from);
        while (ahead_.size() < terminator_.count && searched_ < bytes.size()) {
            const void* hit =
                std::memchr(bytes.data() + searched_, terminator_.byte, bytes.size() - searched_);
            if (hit == nullptr) {
                searched_ = bytes.size();
                break;
            }
            const auto at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - bytes.data());
            ahead_.push_back(at);
            searched_ = at + 1;
        }
        if (ahead_.size() < terminator_.count) return std::nullopt;
        return ahead_[terminator_.count - 1] + 1;
    }

private:
    Terminator terminator_;
    std::deque<std::size_t> ahead_;  // terminators at or after the last start, before searched_
    std::size_t searched_ = 0;
};

struct Candidate {
    const Recogniser* recogniser;
    std::optional<TerminatorSearch> search;
};

}  // namespace

void decode(ByteView bytes, const RecogniserTable& table, PrinterState& state, const LineSink& onLine) {
    std::vector<Candidate> candidates;
    candidates.reserve(table.size());
    for (const auto& r : table)
        candidates.push_back(
            {&r, r.terminator ? std::optional{TerminatorSearch{*r.terminator}} : std::nullopt});
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.recogniser->prefix.size() > b.recogniser->prefix.size();
    });
    // Listed by the first byte of their prefix, so a byte that starts no
    // command costs one look-up rather than a comparison with every prefix.
    std::array<std::vector<Candidate*>, 256> startingWith;
    for (auto& c : candidates) {
        const Bytes& prefix = c.recogniser->prefix;
        if (!prefix.empty()) {
            startingWith[prefix.front()].push_back(&c);
            continue;
        }
        for (auto& list : startingWith) list.push_back(&c);
    }

    std::size_t unknownStart = 0;
    std::size_t at = 0;
    auto flushUnknown = [&] {
        if (unknownStart < at) onLine(unknownLine(bytes.subspan(unknownStart, at - unknownStart)));
    };
    while (at < bytes.size()) {
        const auto& starting = startingWith[bytes[at]];
        if (starting.empty()) {
            ++at;
            continue;
        }
        const ByteView rest = bytes.subspan(at);
        std::optional<Decoded> found;
        for (Candidate* c : starting) {
            const Bytes& prefix = c->recogniser->prefix;
            if (rest.size() < prefix.size() || !std::equal(prefix.begin(), prefix.end(), rest.begin()))
                continue;
            ByteView offered = rest;
            if (c->search) {
                const auto end = c->search->endFrom(bytes, at + prefix.size());
                if (!end) continue;
                offered = rest.first(*end - at);
            }
            found = c->recogniser->decode(offered, state);
            // A command takes at least one byte, so decoding always moves on.
            if (found && found->length >= std::max<std::size_t>(prefix.size(), 1) &&
                found->length <= offered.size())
                break;
            found.reset();
        }
        if (!found) {
            ++at;
            continue;
        }
        flushUnknown();
        onLine(std::move(found->line));
        at += found->length;
        unknownStart = at;
    }
    flushUnknown();
}

std::vector<std::string> decode(ByteView bytes, const RecogniserTable& table, PrinterState& state) {
    std::vector<std::string> lines;
    decode(bytes, table, state, [&lines](std::string line) { lines.push_back(std::move(line)); });
    return lines;
}

}  // namespace kq::sim
