#pragma once
// The arena floor as the match sees it: one cell per unit of rider movement, each holding
// what lies there (a trail wall, a power-up block, the flag block) and who owns it.
// Stored as one flat array, x running fastest, so a rider's path along x is contiguous.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/match/PowerUps.h"

namespace kelvo::match {

struct ColInfo {
    int16_t kind = CellKind::Empty;
    int16_t owner = 0;
};

class CollisionGrid {
public:
    // Cells along one side of an arena `size` long with floor tiles of `increment`:
    // one per unit from 0 to size - increment (never negative).
    static int cellsFor(int32_t size, int32_t increment);

    // Sizes the grid to widthCount x heightCount cells (x 0..widthCount-1, z 0..heightCount-1),
    // all empty with owner 0.
    void resize(int widthCount, int heightCount);

    int widthCount() const { return width_; }
    int heightCount() const { return height_; }
    int maxX() const { return width_ - 1; }
    int maxZ() const { return height_ - 1; }
    bool empty() const { return cells_.empty(); }

    bool inside(int x, int z) const {
        return x >= 0 && z >= 0 && x < width_ && z < height_;
    }
    // Unchecked cell access: callers keep (x, z) inside.
    ColInfo& at(int x, int z) { return cells_[static_cast<std::size_t>(z) * width_ + x]; }
    const ColInfo& at(int x, int z) const { return cells_[static_cast<std::size_t>(z) * width_ + x]; }
    int16_t kind(int x, int z) const { return at(x, z).kind; }
    bool isWall(int x, int z) const { return at(x, z).kind == CellKind::Wall; }

    const std::vector<ColInfo>& cells() const { return cells_; }

    // Every cell back to kind 0, owner 0.
    void clear();
    // Every cell owned by `owner` becomes empty; the owner field stays as it was.
    void clearOwner(int16_t owner);

    // True when the 7 x 7 block with anchor (x0, z0) lies inside the grid on empty cells only.
    bool blockFits(int x0, int z0) const;
    // Writes a block of `kind` (a row of kPowerUps) with anchor (x0, z0); the caller checked it fits.
    void placeBlock(int x0, int z0, int16_t kind);

    // True when at least two of the cell's existing 4 neighbours hold a block kind.
    bool isInsideBlock(int x, int z) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<ColInfo> cells_;
};

}  // namespace kelvo::match
