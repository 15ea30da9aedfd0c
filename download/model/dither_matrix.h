#pragma once
// The 16 x 16 ordered-dither thresholds. A dot prints where the threshold of
// its position is at least the pixel's grey level, so black (0) always prints
// and, because the largest threshold is 254 rather than 255, white never does.

#include <array>
#include <cstddef>
#include <cstdint>

namespace kq {

inline constexpr std::size_t kDitherSize = 16;

using DitherMatrix = std::array<std::array<std::uint8_t, kDitherSize>, kDitherSize>;

// M[r][c], built by recursive doubling: each quadrant of M(2n) is 4 * M(n)
// plus 0 (top left), 2 (top right), 3 (bottom left) or 1 (bottom right).
// The pixel at column x and row y is compared with M[x % 16][y % 16].
constexpr DitherMatrix makeDitherMatrix() {
    DitherMatrix m{};
    for (std::size_t n = 1; n < kDitherSize; n *= 2) {
        constexpr std::array<std::array<int, 2>, 2> offset{{{0, 2}, {3, 1}}};
        DitherMatrix next{};
        for (std::size_t r = 0; r < 2 * n; ++r)
            for (std::size_t c = 0; c < 2 * n; ++c)
                next[r][c] = static_cast<std::uint8_t>(4 * m[r % n][c % n] + offset[r / n][c / n]);
        m = next;
    }
    // 255 would turn a white pixel into a dot.
    m[15][0] = 254;
    return m;
}

inline constexpr DitherMatrix kDitherMatrix = makeDitherMatrix();

// The same thresholds laid out for a walk along one row of pixels:
// kThresholdsForRow[y % 16][x % 16] == kDitherMatrix[x % 16][y % 16].
inline constexpr DitherMatrix kThresholdsForRow = [] {
    DitherMatrix t{};
    for (std::size_t r = 0; r < kDitherSize; ++r)
        for (std::size_t c = 0; c < kDitherSize; ++c) t[c][r] = kDitherMatrix[r][c];
    return t;
}();

}  // namespace kq
