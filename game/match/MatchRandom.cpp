/*
 * Forwards the match's random draws and reseeding to the platform generator and to the
 * `GameRelatedMod` helpers, so every caller draws from one shared sequence.
 */
#include "game/match/MatchRandom.h"

#include "platform/Services.h"
#include "records/GameRelatedMod.h"

namespace kelvo::match {

float rnd() { return platform::Rnd(); }

// The argument order, upper then lower, is passed through unchanged.
int32_t randomLong(int32_t upper, int32_t lower) { return records::GameRelatedMod::randomLong(upper, lower); }

float randomSingle(float upper, float lower) { return records::GameRelatedMod::randomSingle(upper, lower); }

void reseedFromClock() { platform::Randomize(); }

}  // namespace kelvo::match
