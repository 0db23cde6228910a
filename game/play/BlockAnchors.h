#pragma once
// The grid's block anchors as the window's pickups and anchor lights meet them.
#include <cstdint>

#include "game/match/ArenaGrid.h"
#include "game/match/PowerUps.h"

namespace kelvo::play {

// Visits the anchor of every block on the grid, the flag's included, as (i, j, row) in the
// order pickups and anchor lights are numbered by: i from 0 upward, and for each i, j from 0.
template <class Visit>
void forEachBlockAnchor(const match::ArenaGrid& arena, int32_t width, int32_t height, int32_t increment,
                        Visit&& visit) {
    const int32_t a = width - increment, b = height - increment;
    for (int32_t i = 0; i <= a; ++i)
        for (int32_t j = 0; j <= b; ++j) {
            int16_t kind = 0, owner = 0;
            arena.GetColInfo(i, j, kind, owner);
            if (const match::PowerUp* block = match::anchorPowerUp(kind, owner)) visit(i, j, *block);
        }
}

}  // namespace kelvo::play
