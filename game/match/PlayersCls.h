#pragma once
// The state of one match: the riders' records (Riders), the arena's collision grid, the match's
// sound cues, and the two passes of a step over them, bot steering and movement, and the collisions.
// The game window creates one per match; callers reach the part they need, and readers of rider
// data alone take the Riders.
#include <cstdint>

#include "game/match/ArenaGrid.h"
#include "game/match/BotSteering.h"
#include "game/match/Collisions.h"
#include "game/match/Riders.h"
#include "game/match/SoundCues.h"

namespace kelvo::match {

class MatchRules;

class PlayersCls {
public:
    PlayersCls();
    ~PlayersCls();
    PlayersCls(const PlayersCls&) = delete;
    PlayersCls& operator=(const PlayersCls&) = delete;

    // The riders, with room made for them in the passes, so that a step allocates nothing.
    bool InitializePlayers(int32_t num_players, const Riders::PlayerList& thePlayers,
                           const Riders::CycleList& theCycles);
    // A new grid laid out for the game type (with the flag's block when the rules have one); on a
    // new size the bots' search buffers follow it. False when it cannot be made.
    bool CreateCollisionMatrix(int32_t width, int32_t height, int32_t increment, bool RedimMatrix,
                               const MatchRules& rules);

    Riders& riders() { return riders_; }
    const Riders& riders() const { return riders_; }

    ArenaGrid& arena() { return arena_; }
    const ArenaGrid& arena() const { return arena_; }
    const CollisionGrid& grid() const { return arena_.grid(); }
    CollisionGrid& grid() { return arena_.grid(); }
    BotSteering& steering() { return steering_; }
    Collisions& collisions() { return collisions_; }
    SoundCues& sounds() { return sounds_; }

private:
    Riders riders_;
    SoundCues sounds_;
    ArenaGrid arena_;
    BotSteering steering_;
    Collisions collisions_;
};

}  // namespace kelvo::match
