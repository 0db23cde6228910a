#pragma once
// Score arithmetic: scores grow geometrically (score blocks, the random block), so every
// result is computed wide and kept inside the 32-bit range instead of wrapping.
#include <cmath>
#include <cstdint>
#include <limits>

namespace kelvo::match {

inline int32_t saturateScore(double v) {
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    if (std::isnan(v)) return 0;
    if (v <= lo) return std::numeric_limits<int32_t>::min();
    if (v >= hi) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

// nearest(v) (halves to even) kept inside the 32-bit range.
inline int32_t nearestScore(double v) { return saturateScore(std::nearbyint(v)); }

inline int32_t addScore(int32_t score, int64_t amount) {
    return saturateScore(static_cast<double>(static_cast<int64_t>(score) + amount));
}

}  // namespace kelvo::match
