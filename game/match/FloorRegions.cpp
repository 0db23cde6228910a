/*
 * Splits a grid's open floor into four-way connected regions with a union-find over runs. label
 * cuts each row into runs of non-wall cells, joins every run to the runs in the row before that
 * share a column with it, then flattens the parents so each run holds its region's lowest run
 * number. regionOf binary-searches a cell's run within its row. outOfReach looks for any run of
 * that region inside the goal's box. label must come before any query, and the queries only read.
 */
#include "game/match/FloorRegions.h"

#include <algorithm>

namespace kelvo::match {

void FloorRegions::reserveFor(const GridView& grid) {
    const auto xs = static_cast<std::size_t>(std::max(grid.xCount, 0));
    const auto zs = static_cast<std::size_t>(std::max(grid.zCount, 0));
    // At most every other cell of a row starts a run.
    const std::size_t runs = (xs + 1) / 2 * zs;
    if (runs_.capacity() < runs) runs_.reserve(runs);
    if (parent_.capacity() < runs) parent_.reserve(runs);
    if (rowStart_.capacity() < zs + 1) rowStart_.reserve(zs + 1);
}

// root halves the path as it climbs, so later lookups get shorter.
void FloorRegions::join(int32_t a, int32_t b) {
    a = root(a);
    b = root(b);
    // The smaller number leads, so that one pass in order resolves every run afterwards.
    if (a < b) parent_[static_cast<std::size_t>(b)] = a;
    else if (b < a) parent_[static_cast<std::size_t>(a)] = b;
}

void FloorRegions::label(const GridView& grid) {
    reserveFor(grid);
    xCount_ = std::max(grid.xCount, 0);
    zCount_ = std::max(grid.zCount, 0);
    runs_.clear();
    parent_.clear();
    rowStart_.clear();
    for (int32_t z = 0; z < zCount_; ++z) {
        rowStart_.push_back(static_cast<int32_t>(runs_.size()));
        // Cells are addressed through both strides, so the grid's memory may be laid out in either
        // axis order.
        const int16_t* cell = grid.kinds + z * grid.zStride;
        int32_t x = 0;
        while (x < xCount_) {
            while (x < xCount_ && cell[x * grid.xStride] == 1) ++x;
            // A row that ends in walls adds no empty run.
            if (x == xCount_) break;
            const int32_t x0 = x;
            while (x < xCount_ && cell[x * grid.xStride] != 1) ++x;
            const auto id = static_cast<int32_t>(runs_.size());
            runs_.push_back(Run{x0, x - 1});
            parent_.push_back(id);
        }
        if (z == 0) continue;
        // Join this row's runs to the runs of the row before that share a column with them.
        int32_t above = rowStart_[static_cast<std::size_t>(z) - 1];
        const int32_t aboveEnd = rowStart_[static_cast<std::size_t>(z)];
        for (auto r = static_cast<int32_t>(aboveEnd); r < static_cast<int32_t>(runs_.size()); ++r) {
            const Run run = runs_[static_cast<std::size_t>(r)];
            while (above < aboveEnd && runs_[static_cast<std::size_t>(above)].x1 < run.x0) ++above;
            for (int32_t a = above; a < aboveEnd && runs_[static_cast<std::size_t>(a)].x0 <= run.x1; ++a) join(a, r);
        }
    }
    // The closing entry lets row z's runs be read as rowStart_[z] up to rowStart_[z + 1], the last
    // row included.
    rowStart_.push_back(static_cast<int32_t>(runs_.size()));
    // Every run's leader has a smaller number, already resolved.
    for (std::size_t r = 0; r < parent_.size(); ++r) parent_[r] = parent_[static_cast<std::size_t>(parent_[r])];
}

int32_t FloorRegions::firstRunReaching(int32_t z, int32_t x) const {
    // A row's runs are disjoint and sorted, so their ends rise and partition_point can
    // binary-search them.
    const auto first = runs_.begin() + rowStart_[static_cast<std::size_t>(z)];
    const auto last = runs_.begin() + rowStart_[static_cast<std::size_t>(z) + 1];
    return static_cast<int32_t>(
        std::partition_point(first, last, [x](const Run& r) { return r.x1 < x; }) - runs_.begin());
}

int32_t FloorRegions::regionOf(int32_t x, int32_t z) const {
    if (x < 0 || z < 0 || x >= xCount_ || z >= zCount_) return -1;
    const int32_t r = firstRunReaching(z, x);
    // Running off the row, or landing on a run that starts past x, means x lies on a wall.
    if (r == rowStart_[static_cast<std::size_t>(z) + 1] || runs_[static_cast<std::size_t>(r)].x0 > x) return -1;
    return parent_[static_cast<std::size_t>(r)];
}

bool FloorRegions::outOfReach(int32_t x, int32_t z, int32_t goalX, int32_t goalZ, int32_t reach) const {
    const int32_t region = regionOf(x, z);
    // A wall or a cell outside the grid is never reported out of reach.
    if (region < 0) return false;
    // The sums are done in 64 bits so that a large reach cannot overflow, and the box is clamped
    // to the grid: goal (3, 3) with reach 1 scans columns 2 to 4 of rows 2 to 4.
    const auto x0 = static_cast<int32_t>(std::max<int64_t>(int64_t{goalX} - reach, 0));
    const auto x1 = static_cast<int32_t>(std::min<int64_t>(int64_t{goalX} + reach, xCount_ - 1));
    const auto z0 = static_cast<int32_t>(std::max<int64_t>(int64_t{goalZ} - reach, 0));
    const auto z1 = static_cast<int32_t>(std::min<int64_t>(int64_t{goalZ} + reach, zCount_ - 1));
    for (int32_t row = z0; row <= z1; ++row) {
        const int32_t end = rowStart_[static_cast<std::size_t>(row) + 1];
        for (int32_t r = firstRunReaching(row, x0); r < end && runs_[static_cast<std::size_t>(r)].x0 <= x1; ++r)
            if (parent_[static_cast<std::size_t>(r)] == region) return false;
    }
    // A box that lies wholly off the grid scans no rows and also ends here.
    return true;
}

}  // namespace kelvo::match
