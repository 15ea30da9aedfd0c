#pragma once
// The heat time page: how long the print head heats its dots, in
// microseconds, 300 to 800.

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/model/build_result.h"

namespace kq {

struct HeatTimeInput {
    std::string microseconds = "300";
};

inline constexpr std::int32_t kHeatTimeMin = 300;
inline constexpr std::int32_t kHeatTimeMax = 800;

// 1F 68 01 t, 1F 68 00 t, t low byte first. Refused in order: empty or not
// all digits ("Please input a number"), below 300, above 800.
BuildResult buildHeatTime(std::string_view microseconds);

}  // namespace kq
