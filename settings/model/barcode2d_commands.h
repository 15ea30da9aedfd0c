#pragma once
// The 2D barcode page: two-dimensional barcode support on or off.

#include <array>
#include <cstdint>

#include "settings/model/build_result.h"
#include "settings/model/choice.h"

namespace kq {

enum class Barcode2d : std::uint8_t { Enable, Disable };
inline constexpr std::array<Choice<Barcode2d>, 2> kBarcode2dChoices{{
    {Barcode2d::Enable, "2D Barcode Enable"},
    {Barcode2d::Disable, "2D Barcode Disable"},
}};

struct Barcode2dInput {
    Barcode2d choice = Barcode2d::Enable;
};

// 1F 42 01 to enable, 1F 42 00 to disable.
BuildResult buildBarcode2d(const Barcode2dInput& input);

}  // namespace kq
