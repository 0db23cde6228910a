#pragma once
// Conversions of reals to whole numbers: nearest rounds halves to even, Int floors.
#include <cmath>
#include <cstdint>

namespace kelvo {

inline double nearest(double v) { return std::nearbyint(v); }  // default rounding mode: half to even
inline int32_t nearestLong(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
inline int16_t nearestInt(double v) { return static_cast<int16_t>(std::nearbyint(v)); }
inline double Int(double v) { return std::floor(v); }

}  // namespace kelvo
