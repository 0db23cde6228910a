#pragma once
// Conversions of reals to whole numbers (nearest rounds halves to even, Int floors) and the
// runtime's default text of a real.
#include <cmath>
#include <cstdint>
#include <string>

namespace kelvo {

inline double nearest(double v) { return std::nearbyint(v); }  // default rounding mode: half to even
inline int32_t nearestLong(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
inline int16_t nearestInt(double v) { return static_cast<int16_t>(std::nearbyint(v)); }
inline double Int(double v) { return std::floor(v); }

// The text the runtime gives a single-precision real: at most 7 significant digits, no
// trailing zeros or point ("110", "0.5", "-1.25"), and exponent form such as "1E+10" or
// "1.5E-07" when the decimal exponent is 7 or more or below -4.
std::string singleText(float v);
// The same for a double-precision real, with at most 15 significant digits.
std::string doubleText(double v);

}  // namespace kelvo
