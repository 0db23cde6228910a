#pragma once
// Random numbers in a range, drawn from the runtime's Rnd (one draw each). Both bounds are
// given upper first, as the game's callers write them, and need not be ordered.
#include <cstdint>

namespace kelvo::platform {

// A whole number from lower to upper, both included: floor((upper - lower + 1) * Rnd + lower).
int32_t randomLong(int32_t upper, int32_t lower);

// (upper - lower + 1) * Rnd + lower: so randomSingle(1, 0) lies in [0, 2).
float randomSingle(float upper, float lower);

}  // namespace kelvo::platform
