#include "catalog/catalog_file_check.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace kq {
namespace {

constexpr std::uint32_t kMagic = 0x950412DE;
constexpr std::uint32_t kSwappedMagic = 0xDE120495;
constexpr std::size_t kHeaderSize = 28;
// Revision 1 adds the counts of system-dependent strings behind the header.
constexpr std::size_t kRevisionOneHeaderSize = 48;

class Reader {
public:
    Reader(std::span<const std::byte> bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}

    // The 32-bit word at `offset`, or nullopt past the end.
    std::optional<std::uint32_t> word(std::uint64_t offset) const {
        if (offset > bytes_.size() || bytes_.size() - offset < 4) return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const auto byte =
                static_cast<std::uint32_t>(bytes_[static_cast<std::size_t>(offset) + (swapped_ ? 3 - i : i)]);
            value |= byte << (8 * i);
        }
        return value;
    }

    // A string descriptor (length, offset) at `at`: the string and its NUL
    // lie inside the file.
    bool stringFits(std::uint64_t at) const {
        const auto length = word(at);
        const auto offset = word(at + 4);
        if (!length || !offset) return false;
        const std::uint64_t end = std::uint64_t{*offset} + *length;
        return end < bytes_.size() && bytes_[static_cast<std::size_t>(end)] == std::byte{0};
    }

private:
    std::span<const std::byte> bytes_;
    bool swapped_;
};

bool isPrime(std::uint32_t n) {
    if (n < 2) return false;
    for (std::uint64_t d = 2; d * d <= n; ++d)
        if (n % d == 0) return false;
    return true;
}

}  // namespace

std::optional<std::string> catalogFileDefect(std::span<const std::byte> bytes) {
    if (bytes.size() < kHeaderSize) return "shorter than a catalog header";
    const Reader plain{bytes, false};
    const bool swapped = plain.word(0) == kSwappedMagic;
    if (!swapped && plain.word(0) != kMagic) return "not a catalog file";
    const Reader in{bytes, swapped};
    const std::uint32_t revision = *in.word(4);
    const std::uint32_t count = *in.word(8);
    const std::uint32_t originals = *in.word(12);
    const std::uint32_t translations = *in.word(16);
    const std::uint32_t hashSize = *in.word(20);
    const std::uint32_t hashOffset = *in.word(24);

    if (revision >> 16 != 0) return "unknown catalog revision";
    if ((revision & 0xFFFF) > 1) return "unknown catalog revision";
    if ((revision & 0xFFFF) == 1) {
        // System-dependent strings are not ours to use; refuse rather than
        // check their segment tables.
        if (bytes.size() < kRevisionOneHeaderSize) return "shorter than a catalog header";
        if (*in.word(28) != 0 || *in.word(36) != 0) return "system-dependent strings";
    }
    for (std::uint64_t i = 0; i < count; ++i) {
        if (!in.stringFits(originals + 8 * i)) return "an original string outside the file";
        if (!in.stringFits(translations + 8 * i)) return "a translation outside the file";
    }
    // The library uses a hash table of more than two slots, probing in steps
    // that reach every slot only when its size is prime, until it meets an
    // empty slot: without one, a text the file lacks is searched for ever.
    if (hashSize <= 2) return std::nullopt;
    if (!isPrime(hashSize)) return "a hash table whose size is not prime";
    bool emptySlot = false;
    for (std::uint64_t i = 0; i < hashSize; ++i) {
        const auto entry = in.word(hashOffset + 4 * i);
        if (!entry) return "the hash table outside the file";
        // 0 is an empty slot, else the string's number plus one.
        if (*entry > count) return "a hash entry past the strings";
        emptySlot = emptySlot || *entry == 0;
    }
    if (!emptySlot) return "a hash table without an empty slot";
    return std::nullopt;
}

std::optional<std::string> catalogFileDefect(const std::filesystem::path& file) {
    std::ifstream in{file, std::ios::binary};
    if (!in) return "cannot be read";
    const std::vector<char> text{std::istreambuf_iterator<char>{in}, {}};
    return catalogFileDefect(std::as_bytes(std::span{text}));
}

}  // namespace kq
