// Regions of open floor against a plain flood fill, and the reach test against a scan of every
// cell near the goal, on random grids with trail-like walls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/support/CountingNew.h"
#include "game/match/CollisionGrid.h"
#include "game/match/FloorRegions.h"

namespace kelvo::match {
namespace {

// Flood fill from every unlabelled open cell; -1 for walls.
std::vector<int32_t> floodFill(const GridView& g) {
    // Gives each open cell a region number and each wall -1, numbering regions in the order their
    // first cell appears row by row. Cells join only through their four side neighbours.
    std::vector<int32_t> label(static_cast<std::size_t>(g.xCount) * g.zCount, -1);
    // Returns a reference so that one lookup serves both reading and writing; the index is z ×
    // xCount + x.
    auto at = [&](int32_t x, int32_t z) -> int32_t& { return label[static_cast<std::size_t>(z) * g.xCount + x]; };
    int32_t next = 0;
    // An explicit stack rather than recursion keeps a large open floor from nesting one call per
    // cell.
    std::vector<std::pair<int32_t, int32_t>> stack;
    for (int32_t z = 0; z < g.zCount; ++z) {
        for (int32_t x = 0; x < g.xCount; ++x) {
            // Walls and already-labelled cells start nothing; any other cell opens a new region.
            if (g.isWall(x, z) || at(x, z) >= 0) continue;
            at(x, z) = next;
            stack.push_back({x, z});
            while (!stack.empty()) {
                const auto [cx, cz] = stack.back();
                stack.pop_back();
                const int32_t nx[4] = {cx + 1, cx - 1, cx, cx};
                const int32_t nz[4] = {cz, cz, cz + 1, cz - 1};
                for (int d = 0; d < 4; ++d) {
                    // contains is tested first, so no off-grid cell is ever looked up.
                    if (!g.contains(nx[d], nz[d]) || g.isWall(nx[d], nz[d]) || at(nx[d], nz[d]) >= 0) continue;
                    at(nx[d], nz[d]) = next;
                    stack.push_back({nx[d], nz[d]});
                }
            }
            // The number advances only once the stack is empty and the region is complete.
            ++next;
        }
    }
    return label;
}

// Builds a grid of 1 to 48 cells each way with walls at a random density up to 0.6, about one open
// cell in five marked SpeedUp, and up to three full rows or columns of wall.
CollisionGrid randomFloor(std::mt19937& rng) {
    std::uniform_int_distribution<int> size(1, 48);
    CollisionGrid g;
    g.resize(size(rng), size(rng));
    const double density = std::uniform_real_distribution<double>(0.0, 0.6)(rng);
    std::bernoulli_distribution wall(density);
    for (int z = 0; z < g.heightCount(); ++z)
        for (int x = 0; x < g.widthCount(); ++x)
            g.at(x, z).kind = wall(rng) ? CellKind::Wall : static_cast<int16_t>(rng() % 5 == 0 ? CellKind::SpeedUp : 0);
    // Whole walls across the floor, so that it splits into large regions as trails split it.
    const int trails = std::uniform_int_distribution<int>(0, 3)(rng);
    for (int t = 0; t < trails; ++t) {
        if (rng() % 2) {
            const int x = static_cast<int>(rng() % g.widthCount());
            for (int z = 0; z < g.heightCount(); ++z) g.at(x, z).kind = CellKind::Wall;
        } else {
            const int z = static_cast<int>(rng() % g.heightCount());
            for (int x = 0; x < g.widthCount(); ++x) g.at(x, z).kind = CellKind::Wall;
        }
    }
    return g;
}

// Checks that regionOf and the flood fill split the floor the same way, one to one. regionOfFill
// keeps the label first seen for each flood-fill region and fillOfRegion the reverse, so a split
// or a merge fails an assert. The labels need not equal the flood fill's numbers, only lie in [0,
// cells). One FloorRegions is reused over grids of changing size.
TEST(FloorRegions, SameRegionExactlyWhenAFloodFillJoinsTheCells) {
    // A fixed seed makes failing rounds repeatable.
    std::mt19937 rng(1214);
    FloorRegions regions;
    for (int round = 0; round < 400; ++round) {
        const CollisionGrid g = randomFloor(rng);
        const GridView view = gridView(g);
        regions.label(view);
        const std::vector<int32_t> fill = floodFill(view);
        const auto cells = static_cast<int32_t>(fill.size());
        // Every pair of cells agrees, through one representative cell per flood-fill region.
        std::vector<int32_t> regionOfFill(static_cast<std::size_t>(cells), -1);
        std::vector<int32_t> fillOfRegion(static_cast<std::size_t>(cells) + 1, -1);
        for (int32_t i = 0; i < cells; ++i) {
            // Turns the row-major position i back into (x, z).
            const int32_t x = i % view.xCount, z = i / view.xCount;
            const int32_t r = regions.regionOf(x, z);
            const std::string where = "round " + std::to_string(round) + " cell " + std::to_string(x) + "," +
                                      std::to_string(z);
            if (fill[i] < 0) {
                ASSERT_EQ(r, -1) << where;
                continue;
            }
            ASSERT_GE(r, 0) << where;
            ASSERT_LT(r, cells) << where;
            int32_t& seen = regionOfFill[static_cast<std::size_t>(fill[i])];
            if (seen < 0) seen = r;
            ASSERT_EQ(seen, r) << where << ": one flood-fill region, two labels";
            int32_t& back = fillOfRegion[static_cast<std::size_t>(r)];
            if (back < 0) back = fill[i];
            ASSERT_EQ(back, fill[i]) << where << ": two flood-fill regions, one label";
        }
        // Cells just off the grid report -1.
        EXPECT_EQ(regions.regionOf(-1, 0), -1);
        EXPECT_EQ(regions.regionOf(0, view.zCount), -1);
    }
}

// outOfReach must be true exactly when the start is open and no cell of its region lies in the
// square of half-side `reach` around the goal, with off-grid cells not counting. For reach 1 that
// square is the 3 × 3 block centred on the goal.
TEST(FloorRegions, OutOfReachExactlyWhenNoCellOfTheRegionLiesNearTheGoal) {
    std::mt19937 rng(77);
    FloorRegions regions;
    int outOfReach = 0, asked = 0;
    for (int round = 0; round < 300; ++round) {
        const CollisionGrid g = randomFloor(rng);
        const GridView view = gridView(g);
        regions.label(view);
        const std::vector<int32_t> fill = floodFill(view);
        for (int q = 0; q < 20; ++q) {
            // Goals a little off the grid too.
            std::uniform_int_distribution<int32_t> xs(-3, view.xCount + 2), zs(-3, view.zCount + 2);
            // The start is any cell of the grid, wall or not.
            const int32_t sx = static_cast<int32_t>(rng() % view.xCount), sz = static_cast<int32_t>(rng() % view.zCount);
            const int32_t gx = xs(rng), gz = zs(rng);
            const int32_t reach = std::uniform_int_distribution<int32_t>(1, 7)(rng);
            const int32_t region = fill[static_cast<std::size_t>(sz) * view.xCount + sx];
            bool near = false;
            for (int32_t z = gz - reach; z <= gz + reach; ++z)
                for (int32_t x = gx - reach; x <= gx + reach; ++x)
                    if (view.contains(x, z) && fill[static_cast<std::size_t>(z) * view.xCount + x] == region) near = true;
            // A wall start has region -1, which makes the expected answer false.
            const bool want = region >= 0 && !near;
            ASSERT_EQ(regions.outOfReach(sx, sz, gx, gz, reach), want)
                << "round " << round << " from " << sx << "," << sz << " to " << gx << "," << gz << " reach " << reach;
            ++asked;
            outOfReach += want ? 1 : 0;
        }
    }
    // Both answers come up in earnest.
    EXPECT_GT(outOfReach, asked / 10);
    EXPECT_LT(outOfReach, asked - asked / 10);
}

// A checkerboard leaves every open cell alone in its region. After reserveFor, label must make no
// allocation, as counted by g_allocations.
TEST(FloorRegions, LabellingAllocatesNothingOnceSized) {
    CollisionGrid g;
    g.resize(120, 90);
    for (int z = 0; z < 90; ++z)
        for (int x = 0; x < 120; ++x) g.at(x, z).kind = (x + z) % 2 ? CellKind::Wall : CellKind::Empty;
    FloorRegions regions;
    regions.reserveFor(gridView(g));
    const long long before = g_allocations.load();
    regions.label(gridView(g));  // a checkerboard: the most runs a grid can have
    EXPECT_EQ(g_allocations.load() - before, 0);
    // (0, 0) and (2, 0) are both open but split by the wall at (1, 0), and all their other
    // neighbours are walls too.
    EXPECT_NE(regions.regionOf(0, 0), regions.regionOf(2, 0));
}

}  // namespace
}  // namespace kelvo::match
