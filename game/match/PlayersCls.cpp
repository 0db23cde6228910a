/*
 * Builds the match's riders and collision grid, then sizes the steering and collision passes for
 * them so that a step allocates nothing; allocation failures come back as false rather than as
 * exceptions.
 */
#include "game/match/PlayersCls.h"

#include <exception>

#include "game/match/GameRules.h"

namespace kelvo::match {

PlayersCls::PlayersCls() : steering_(riders_, arena_, sounds_), collisions_(riders_, arena_, sounds_) {}

PlayersCls::~PlayersCls() = default;

bool PlayersCls::InitializePlayers(int32_t num_players, const Riders::PlayerList& thePlayers,
                                   const Riders::CycleList& theCycles) {
    if (!riders_.InitializePlayers(num_players, thePlayers, theCycles)) return false;
    try {
        const auto n = static_cast<std::size_t>(riders_.PNumPlayers());
        steering_.reserveRiders(n);
        collisions_.reserveRiders(n);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool PlayersCls::CreateCollisionMatrix(int32_t width, int32_t height, int32_t increment, bool RedimMatrix,
                                       const MatchRules& rules) {
    if (increment <= 0) return false;
    try {
        // reserveForGrid runs only when build returns true; a false build still succeeds here, and
        // only a non-positive increment or an exception fails.
        if (arena_.build(width, height, increment, RedimMatrix, rules.hasFlag(), riders_))
            steering_.reserveForGrid();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace kelvo::match
