#pragma once
// The movement pass of a step: every riding rider moves in a freshly shuffled order; a bot first
// chooses its direction, acceleration and nitro (its target, the path search toward it, the
// fallback), a human arrives with the window's input already applied.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/match/AIByTree.h"
#include "game/match/FloorRegions.h"
#include "game/match/PathSearchPool.h"

namespace kelvo::match {

class ArenaGrid;
class MatchRules;
class SoundCues;
class Riders;

class BotSteering {
public:
    BotSteering(Riders& riders, const ArenaGrid& arena, SoundCues& sounds);
    ~BotSteering();
    BotSteering(const BotSteering&) = delete;
    BotSteering& operator=(const BotSteering&) = delete;

    // Room for `riders` riders, so that a step allocates nothing.
    void reserveRiders(std::size_t riders);
    // The search buffers for the arena's grid as it is now, not in the first step that searches.
    void reserveForGrid();

    // Moves every riding rider, the bots chasing as the match's rules say; AIIndexAddFixedPoints
    // ends as the bots that turned, or {0}.
    void MoveColCursor(int32_t num_players, int32_t width, int32_t height, int32_t increment,
                       const MatchRules& rules, std::vector<int32_t>& AIIndexAddFixedPoints);
    void MoveMyCursor(int32_t index, bool acc);
    // The bots' path searches of a movement pass are made ahead on this many threads, and taken
    // wherever their inputs turn out to be the bot's; 0 makes every search in order on this
    // thread. The results are the same either way. By default none (see defaultWorkers).
    void setSearchWorkers(int workers);
    // Searches the bots took from those made ahead.
    int64_t searchesTakenAhead() const { return searchPool_ ? searchPool_->answersTaken() : 0; }

    // What a bot heads for: a rider, BotTarget::Flag, BotTarget::Base or BotTarget::None.
    int32_t findTarget(int32_t me, int32_t num_players, const MatchRules& rules) const;
    void getTeamGoalPoint(int32_t me, int32_t x, int32_t z, int32_t width, int32_t height,
                          int32_t increment, int32_t& goalX, int32_t& goalZ, int32_t& third) const;

private:
    // Starts the searches the bots of this pass will probably make; false when none are worth it.
    bool searchAhead(int32_t num_players, int32_t width, int32_t height, int32_t increment, const MatchRules& rules);
    // Where bot p heads for `target` (goal) and where the target last came from (for the fallback).
    void botGoal(int32_t p, int32_t target, int32_t width, int32_t height, int32_t increment, int32_t& gx,
                 int32_t& gz, int32_t& tx, int32_t& tz) const;
    const FloorRegions& floorRegions();
    // Bot p heads for `target` (findTarget's answer).
    void steerBot(int32_t p, int32_t target, int32_t width, int32_t height, int32_t increment,
                  std::vector<int32_t>& turned);

    Riders& riders_;
    const ArenaGrid& arena_;
    SoundCues& sounds_;
    AIByTree ai_;
    int searchWorkers_ = PathSearchPool::defaultWorkers();
    std::unique_ptr<PathSearchPool> searchPool_;
    FloorRegions regions_;  // of the grid as this movement pass reads it, labelled when first asked
    bool regionsLabelled_ = false;
    std::vector<PathQuery> queries_;  // this pass's searches made ahead
    std::vector<int32_t> jobOf_;      // per rider: its search's job, -1 for none
    struct Place {
        int32_t rider, x, z, oldX, oldZ, speed;
    };
    std::vector<Place> places_;  // riders' places while the searches ahead are worked out
    std::vector<int32_t> order_;
};

}  // namespace kelvo::match
