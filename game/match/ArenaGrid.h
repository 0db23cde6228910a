#pragma once
// The arena's collision grid as a match lays it out: the power-up blocks drawn at random and,
// in capture the flag, the flag's block placed by the teams' frags; clearing a rider's trail.
#include <cstdint>

#include "game/match/CollisionGrid.h"

namespace kelvo::match {

class Riders;

class ArenaGrid {
public:
    // A fresh floor of `width` x `height` (cells of `increment`): resized when asked or when there
    // is none yet, then cleared and laid out, with the flag's block when asked. Answers whether
    // the grid was resized. Throws std::bad_alloc when a size cannot be held.
    bool build(int32_t width, int32_t height, int32_t increment, bool RedimMatrix, bool withFlag,
               const Riders& riders);
    void DeleteColMatrix(int32_t index, int32_t width, int32_t height, int32_t increment);
    void GetColInfo(int32_t i, int32_t j, int16_t& col_inf, int16_t& player_num) const;

    const CollisionGrid& grid() const { return grid_; }
    CollisionGrid& grid() { return grid_; }
    // The centre of the flag's block, where capture the flag's bots head for it.
    int32_t flagX() const { return flagX_; }
    int32_t flagZ() const { return flagZ_; }
    void getFlagPosition(int32_t& x, int32_t& z, int32_t& third) const {
        x = flagX_; z = flagZ_; third = 0;
    }

private:
    void placeFlag(int32_t width, int32_t height, int32_t increment, const Riders& riders);

    CollisionGrid grid_;
    int32_t flagX_ = 0;
    int32_t flagZ_ = 0;
};

}  // namespace kelvo::match
