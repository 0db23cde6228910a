#pragma once
// The collision pass of a step: every riding rider's path over the cells it crossed, in a
// freshly shuffled order. Leaving the grid or meeting a wall kills (the game type's rules score
// it); power-up cells and blocks act; every crossed cell becomes the rider's wall.
#include <cstdint>
#include <vector>

namespace kelvo::match {

class ArenaGrid;
class MatchEvents;
class MatchRules;
class SoundCues;
class Riders;
class Stringanizer;
struct PowerUp;

class Collisions {
public:
    Collisions(Riders& riders, ArenaGrid& arena, SoundCues& sounds);

    // Room for `riders` riders, so that a step allocates nothing.
    void reserveRiders(std::size_t riders) { order_.reserve(riders + 1); }
    // The kills score by the match's rules.
    void CheckCol(int32_t num_players, int32_t width, int32_t height, int32_t increment,
                  const MatchRules& rules, MatchEvents& events, const Stringanizer& sentences);

private:
    // What every cell of one pass answers to; one argument, since collideCell runs per cell.
    struct Pass {
        const MatchRules& rules;
        MatchEvents& events;
        const Stringanizer& sentences;
    };

    void checkPlayerPath(int32_t p, int32_t width, int32_t height, int32_t increment, const Pass& pass);
    void collideCell(int32_t p, int32_t i, int32_t j, const Pass& pass);
    // The block's one-time effect; `kind` is the cell entered (the block's kind or its anchor's).
    void enterBlock(int32_t p, const PowerUp& block, int16_t kind, const Pass& pass);
    void enterRandomBlock(int32_t p, MatchEvents& events);
    void killOnWall(int32_t p, int32_t w, int32_t i, int32_t j, const Pass& pass);
    void startDying(int32_t p);

    Riders& riders_;
    ArenaGrid& arena_;
    SoundCues& sounds_;
    std::vector<int32_t> order_;
};

}  // namespace kelvo::match
