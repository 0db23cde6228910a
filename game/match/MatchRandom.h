#pragma once
// The match's one random source. Every draw of the simulation goes through here, in the
// order the rules make them, so a match replays exactly from a pinned clock.
#include <cstdint>

namespace kelvo::match {

// A real in [0, 1) from the shared generator.
float rnd();
// A whole number in lower..upper, upper first: Int((upper - lower + 1) * rnd() + lower).
int32_t randomLong(int32_t upper, int32_t lower);
// (upper - lower + 1) * rnd() + lower, one draw.
float randomSingle(float upper, float lower);
// Reseeds the shared generator from the seconds since midnight of the injectable clock.
void reseedFromClock();

}  // namespace kelvo::match
