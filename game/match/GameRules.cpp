/*
 * Maps a game type code to the one shared rules object of its type; the base class's defaults
 * score nothing, always play on and give bots no objective.
 */
#include "game/match/GameRules.h"

#include "game/match/GameTypeCodes.h"
#include "game/match/PlayerRecord.h"

namespace kelvo::match {

// The function-local statics are built on first use and live until the program ends, so callers
// may keep the reference.
const MatchRules& MatchRules::of(int gameType) {
    static const MatchRules none;
    static const DeathmatchRules deathmatch;
    static const TeamDeathmatchRules teamDeathmatch;
    static const CaptureTheFlagRules captureTheFlag;
    static const MutantRules mutant;
    switch (gameType) {
        case game_type::Deathmatch: return deathmatch;
        case game_type::TeamDeathmatch: return teamDeathmatch;
        case game_type::CaptureTheFlag: return captureTheFlag;
        case game_type::Mutant: return mutant;
        // Unknown codes get the base rules, whose hooks do nothing.
        default: return none;
    }
}

void MatchRules::leftGrid(Riders&, int32_t, MatchEvents&) const {}

void MatchRules::killOnWall(Riders&, int32_t, int32_t, MatchEvents&, const Stringanizer&) const {}

Verdict MatchRules::applyMatchRules(RoundHost&) const { return Verdict::Play; }

int32_t MatchRules::botObjective(const Riders&, int32_t) const { return BotTarget::None; }

}  // namespace kelvo::match
