#pragma once
// An optional scaling of a logo to the printable width of common paper
// before it is dithered; by default an image goes as it is.

#include <cstddef>

namespace kq {

enum class PaperFit : std::size_t {
    AsIs = 0,
    Paper58mm = 384,  // dots across 58 mm paper
    Paper80mm = 576,  // dots across 80 mm paper
};

inline constexpr std::size_t kWidestPaperDots = static_cast<std::size_t>(PaperFit::Paper80mm);

// The width to scale to, or 0 for none.
constexpr std::size_t fitWidth(PaperFit fit) {
    return static_cast<std::size_t>(fit);
}

}  // namespace kq
