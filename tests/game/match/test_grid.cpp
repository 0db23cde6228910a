// The collision grid: its size, the power-up blocks, the flag block and clearing a rider's walls.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "MatchFixture.h"

namespace kelvo::match::testing {
namespace {

// A block's anchor cell as anchors() finds it: its grid coordinates and the kind it stores, which
// is the block's kind raised by 10.
struct Anchor {
    int x, z;
    int16_t kind;
};

// Scans every cell, column by column, and keeps those whose kind is 12 or more, so the size of the
// result is the number of blocks laid.
std::vector<Anchor> anchors(const CollisionGrid& g) {
    std::vector<Anchor> out;
    for (int x = 0; x < g.widthCount(); ++x)
        for (int z = 0; z < g.heightCount(); ++z)
            if (g.kind(x, z) >= 12) out.push_back({x, z, g.kind(x, z)});
    return out;
}

TEST(Grid, OneCellPerUnitAndPowerUpCountFollowsTheLongerSide) {
    struct Case {
        int32_t w, h;
        int cellsX, cellsZ, blocks;
    } cases[] = {{300, 100, 291, 91, 8}, {100, 100, 91, 91, 2}, {900, 900, 891, 891, 22}};
    for (const Case& c : cases) {
        MatchFixture f;
        f.build(bots(2), game_type::Deathmatch, c.w, c.h);
        const CollisionGrid& g = f.players.grid();
        EXPECT_EQ(g.widthCount(), c.cellsX);
        EXPECT_EQ(g.heightCount(), c.cellsZ);
        EXPECT_EQ(static_cast<int>(anchors(g).size()), c.blocks) << c.w << "x" << c.h;
    }
}

TEST(Grid, BlocksAreWholeSquaresOfPowerUpKindsThatNeverOverlap) {
    MatchFixture f;
    f.build(bots(2), game_type::Deathmatch);
    for (int rebuild = 0; rebuild < 20; ++rebuild) {
        // Each rebuild lays the blocks again with the same arguments, so the checks below run over
        // twenty layouts of the 300 x 100 arena.
        ASSERT_TRUE(f.players.CreateCollisionMatrix(300, 100, 10, false, f.rules()));
        const CollisionGrid& g = f.players.grid();
        std::set<std::pair<int, int>> covered;
        for (const Anchor& a : anchors(g)) {
            const int16_t kind = a.kind - 10;
            // Block kinds run from 2 to 11 with 7 left out; the anchor stores the kind plus 10.
            EXPECT_TRUE(kind >= 2 && kind <= 11 && kind != 7) << kind;
            // A block covers the 7 x 7 square whose lowest corner is its anchor.
            for (int x = a.x; x < a.x + 7; ++x)
                for (int z = a.z; z < a.z + 7; ++z) {
                    // insert reports false when the cell is already in the set, which means two
                    // blocks share it.
                    EXPECT_TRUE(covered.insert({x, z}).second) << "overlap at " << x << "," << z;
                    EXPECT_EQ(g.at(x, z).owner, kBlockOwner);
                    // Every cell but the anchor holds the plain kind.
                    if (x != a.x || z != a.z) EXPECT_EQ(g.kind(x, z), kind);
                }
        }
        int blockCells = 0;
        for (const ColInfo& c : g.cells()) blockCells += c.kind >= 2;
        // The anchors count here too, since 12 and up is also 2 and up. Equal counts mean no cell
        // of kind 2 or more lies outside an anchored square.
        EXPECT_EQ(blockCells, static_cast<int>(covered.size()));
    }
}

TEST(Grid, FlagBlockFollowsTheLeadingTeams) {
    struct Case {
        int teams;
        std::vector<int> frags;  // per rider, rider i on team (i-1) % teams + 1
        int32_t w, h;
        int flagX, flagZ;
    } cases[] = {
        {2, {0, 0}, 300, 100, 145, 45},
        {2, {5, 3}, 300, 100, 150, 45},
        {2, {3, 5}, 300, 100, 140, 45},
        {3, {0, 9, 4}, 300, 100, 136, 49},
        {4, {0, 0, 2, 6}, 300, 100, 145, 39},
        // A lead that would push the block off a 100-wide floor keeps it whole inside.
        {2, {43, 0}, 100, 100, 87, 45},
        {2, {0, 60}, 100, 100, 3, 45},
    };
    for (const Case& c : cases) {
        MatchFixture f;
        f.build(bots(static_cast<int>(c.frags.size()), c.teams), game_type::CaptureTheFlag, c.w, c.h);
        // Riders are numbered from 1, so frags[i] goes to rider i + 1.
        for (size_t i = 0; i < c.frags.size(); ++i) f.riders.record(static_cast<int32_t>(i + 1)).frags = c.frags[i];
        // The grid is rebuilt after the frags are set, since the flag block's place depends on
        // them.
        ASSERT_TRUE(f.players.CreateCollisionMatrix(c.w, c.h, 10, false, f.rules()));
        // With tied teams the flag sits at (145, 45) on the 300 x 100 floor. A two-frag lead for
        // team 1 moves it to x 150, and one for team 2 moves it to x 140.
        EXPECT_EQ(f.players.arena().flagX(), c.flagX);
        EXPECT_EQ(f.players.arena().flagZ(), c.flagZ);
        const CollisionGrid& g = f.players.grid();
        // The flag cell is the block's centre: its anchor lies 3 cells back on both axes and its
        // far corner 3 cells forward. In the 100-wide cases the block stays within x 84..90 or
        // 0..6 of the 91-cell row.
        EXPECT_EQ(g.kind(c.flagX - 3, c.flagZ - 3), CellKind::FlagAnchor);
        EXPECT_EQ(g.kind(c.flagX + 3, c.flagZ + 3), CellKind::Flag);
    }
}

TEST(Grid, DeleteClearsOnlyThatRidersWalls) {
    MatchFixture f;
    f.build(bots(3), game_type::Deathmatch);
    CollisionGrid& g = f.players.grid();
    const auto before = g.cells();
    int free = 0;
    // Lays six walls in the first empty cells of row 0, with owners cycling 1, 2, 3, so each rider
    // owns two.
    for (int x = 0; x < g.widthCount() && free < 6; ++x)
        if (g.kind(x, 0) == 0) g.at(x, 0) = ColInfo{CellKind::Wall, static_cast<int16_t>(free++ % 3 + 1)};
    f.players.arena().DeleteColMatrix(2, 300, 100, 10);
    // Indexed by owner; index 0 stays unused while walls belong to riders 1 to 3.
    int walls[4] = {};
    for (const ColInfo& c : g.cells())
        if (c.kind == CellKind::Wall) ++walls[c.owner];
    EXPECT_EQ(walls[1], 2);
    EXPECT_EQ(walls[2], 0);
    EXPECT_EQ(walls[3], 2);
    // before was copied ahead of the walls being laid, so equal counts show the delete left every
    // power-up and flag cell alone.
    int blockCellsBefore = 0, blockCellsAfter = 0;
    for (const ColInfo& c : before) blockCellsBefore += c.kind >= 2;
    for (const ColInfo& c : g.cells()) blockCellsAfter += c.kind >= 2;
    EXPECT_EQ(blockCellsBefore, blockCellsAfter);
}

TEST(Grid, InsideBlockCountsOnlyNeighboursThatExist) {
    CollisionGrid g;
    g.resize(20, 10);
    // A speed-up block at the origin covers cells 0..6 on both axes.
    g.placeBlock(0, 0, CellKind::SpeedUp);
    EXPECT_TRUE(g.isInsideBlock(0, 0)) << "corner: two neighbours, both in the block";
    EXPECT_TRUE(g.isInsideBlock(6, 3)) << "edge cell of the block: three neighbours in it";
    EXPECT_FALSE(g.isInsideBlock(7, 3)) << "just outside: one neighbour in the block";
    EXPECT_FALSE(g.isInsideBlock(19, 9));
    // (18, 9) and (19, 8) are the only neighbours of the far corner (19, 9).
    g.at(18, 9).kind = CellKind::Wall;
    g.at(19, 8).kind = CellKind::Wall;
    EXPECT_FALSE(g.isInsideBlock(19, 9)) << "walls do not count";
}

TEST(Grid, ColInfoOutsideTheGridReadsEmpty) {
    MatchFixture f;
    f.build(bots(1), game_type::Deathmatch);
    // Both are preset to 5, so the zeros below show the call wrote both outputs for a cell outside
    // the grid.
    int16_t kind = 5, owner = 5;
    f.players.arena().GetColInfo(-1, 400, kind, owner);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(owner, 0);
}

TEST(Grid, TinyArenaPlacesNoBlockButSucceeds) {
    MatchFixture f;
    f.build(bots(1), game_type::CaptureTheFlag, 14, 14);
    EXPECT_TRUE(anchors(f.players.grid()).empty());
    // An increment of 0 makes the grid build fail.
    EXPECT_FALSE(f.players.CreateCollisionMatrix(300, 100, 0, true, f.rules()));
}

}  // namespace
}  // namespace kelvo::match::testing
