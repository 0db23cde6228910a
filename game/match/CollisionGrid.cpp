/*
 * Holds the cell array's sizing and clearing, plus the block checks and writes that arena layout
 * and collisions use.
 */
#include "game/match/CollisionGrid.h"

#include <algorithm>

namespace kelvo::match {

int CollisionGrid::cellsFor(int32_t size, int32_t increment) {
    // Worked in 64 bits so a large size cannot overflow; size 800 with increment 10 gives 791
    // cells.
    const int64_t n = static_cast<int64_t>(size) - increment + 1;
    return n > 0 ? static_cast<int>(n) : 0;
}

void CollisionGrid::resize(int widthCount, int heightCount) {
    width_ = std::max(widthCount, 0);
    height_ = std::max(heightCount, 0);
    // A zero side zeroes both, so empty() and inside() agree.
    if (width_ == 0 || height_ == 0) width_ = height_ = 0;
    cells_.assign(static_cast<std::size_t>(width_) * height_, ColInfo{});
}

void CollisionGrid::clear() {
    std::fill(cells_.begin(), cells_.end(), ColInfo{});
}

void CollisionGrid::clearOwner(int16_t owner) {
    for (ColInfo& c : cells_)
        if (c.owner == owner) c.kind = CellKind::Empty;
}

bool CollisionGrid::blockFits(int x0, int z0) const {
    // Both corners are checked first, so the scan reads only cells inside the grid.
    if (!inside(x0, z0) || !inside(x0 + kBlockSize - 1, z0 + kBlockSize - 1)) return false;
    for (int z = z0; z < z0 + kBlockSize; ++z)
        for (int x = x0; x < x0 + kBlockSize; ++x)
            if (kind(x, z) != CellKind::Empty) return false;
    return true;
}

void CollisionGrid::placeBlock(int x0, int z0, int16_t blockKind) {
    for (int z = z0; z < z0 + kBlockSize; ++z)
        for (int x = x0; x < x0 + kBlockSize; ++x)
            at(x, z) = ColInfo{blockKind, kBlockOwner};
    // The anchor cell is told apart from the block's other cells by the added AnchorOffset.
    at(x0, z0).kind = static_cast<int16_t>(blockKind + CellKind::AnchorOffset);
}

bool CollisionGrid::isInsideBlock(int x, int z) const {
    int n = 0;
    // Each neighbour's bounds test comes before its read, so edge cells count only the neighbours
    // that exist.
    if (z < maxZ() && isBlockKind(kind(x, z + 1))) ++n;
    if (z > 0 && isBlockKind(kind(x, z - 1))) ++n;
    if (x < maxX() && isBlockKind(kind(x + 1, z))) ++n;
    if (x > 0 && isBlockKind(kind(x - 1, z))) ++n;
    return n >= 2;
}

}  // namespace kelvo::match
