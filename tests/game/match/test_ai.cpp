// The bots' path search on small hand-traced grids: node order, segments, the goal's
// joining, the direction taken, the fallback's choices, and that searching allocates nothing
// once the buffers are warm.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/support/CountingNew.h"
#include "game/match/AIByTree.h"
#include "game/match/CollisionGrid.h"
#include "platform/Error.h"

namespace kelvo::match {
namespace {

// A grid of kinds for the tests; walls set by hand.
struct Floor {
    CollisionGrid grid;
    Floor(int w, int h) { grid.resize(w, h); }
    Floor& wall(int x, int z) {
        grid.at(x, z).kind = CellKind::Wall;
        return *this;
    }
    GridView view() const { return gridView(grid); }
    // The arena size that gives this many cells with floor tiles of 10.
    int width() const { return grid.widthCount() + 9; }
    int height() const { return grid.heightCount() + 9; }
};

struct NodeRow {
    int32_t x, z, value, estimate, link;
};

void expectNodes(const AIByTree& ai, const std::vector<NodeRow>& rows) {
    ASSERT_EQ(ai.nodeCount(), static_cast<int32_t>(rows.size()));
    for (int32_t n = 1; n <= ai.nodeCount(); ++n) {
        const PathNode got = ai.node(n);
        const NodeRow& want = rows[n - 1];
        EXPECT_TRUE(got.x == want.x && got.z == want.z && got.value == want.value &&
                    got.estimate == want.estimate && got.link == want.link)
            << "node " << n << ": (" << got.x << "," << got.z << ") value " << got.value << " estimate "
            << got.estimate << " link " << got.link;
    }
}

TEST(GridViewOfCollisionGrid, SeesEveryCellWhereTheGridHasIt) {
    Floor f(7, 4);
    f.wall(0, 0).wall(6, 0).wall(3, 2).wall(6, 3);
    f.grid.at(1, 3).kind = CellKind::ScoreGain;
    const GridView v = f.view();
    ASSERT_EQ(v.xCount, 7);
    ASSERT_EQ(v.zCount, 4);
    for (int x = 0; x < 7; ++x)
        for (int z = 0; z < 4; ++z) EXPECT_EQ(v.kind(x, z), f.grid.kind(x, z)) << x << "," << z;
    EXPECT_TRUE(v.blocks(-1, 0));
    EXPECT_TRUE(v.blocks(0, 4));
    EXPECT_FALSE(v.blocks(1, 3));  // a power-up cell is no wall
}

TEST(PathSearch, RefusesWallsNearGoalsAndCellsOffTheGrid) {
    Floor f(20, 20);
    f.wall(15, 15).wall(4, 4);
    struct Case {
        const char* what;
        int32_t sx, sz, gx, gz, step;
        bool found;
    } cases[] = {
        {"open floor", 5, 5, 15, 10, 2, true},
        {"goal on a wall", 5, 5, 15, 15, 2, false},
        {"start on a wall", 4, 4, 15, 10, 2, false},
        {"goal within step on both axes", 5, 5, 7, 8, 3, false},
        {"goal at the start", 5, 5, 5, 5, 1, false},
        {"goal off the grid", 5, 5, 20, 10, 2, false},
        {"start off the grid", -1, 5, 15, 10, 2, false},
        {"step below 1 searches with 1", 5, 5, 15, 10, 0, true},
    };
    AIByTree ai;
    for (const Case& c : cases) EXPECT_EQ(ai.findPath(true, c.sx, c.sz, c.gx, c.gz, c.step, f.view()), c.found) << c.what;
}

// Traced by hand: ties in the estimate go to the node met first; the winner swaps slots with
// the first open node; the first ring skips coordinate 0 but later expansions take it.
TEST(PathSearch, HandTracedSearchOnAnOpenFloor) {
    Floor f(10, 10);
    AIByTree ai;
    ASSERT_TRUE(ai.findPath(true, 3, 3, 9, 9, 3, f.view()));
    expectNodes(ai, {
                        {3, 3, 0, 17, 2},
                        {6, 3, 5, 14, 3},
                        {9, 3, 10, 11, 4},
                        {9, 6, 15, 8, 5},
                        {9, 9, -1, 5, 0},
                        {6, 6, -1, 11, 0},
                        {9, 0, -1, 14, 0},
                        {3, 6, -1, 14, 0},
                        {6, 0, -1, 17, 0},
                    });
    EXPECT_EQ(ai.nodeIndexAt(0, 3), 0);  // x - step = 0: not in the first ring
    EXPECT_EQ(ai.nodeIndexAt(6, 0), 9);  // z = 0 from a later expansion, renumbered by a swap
    EXPECT_EQ(ai.nodeIndexAt(9, 4), 8);  // a segment keeps the number its node had
    EXPECT_EQ(ai.nodeIndexAt(3, 6), 8);  // a node's own cell follows the swap
    EXPECT_EQ(ai.GetNodeValue(9, 3), 10);
    EXPECT_EQ(ai.GetNodeValue(0, 0), -1);
}

TEST(PathSearch, AWallOnASegmentBlocksTheFartherPointAndMarksTheSegment) {
    Floor f(12, 1);
    f.wall(5, 0);
    AIByTree ai;
    EXPECT_FALSE(ai.findPath(true, 3, 0, 11, 0, 3, f.view()));
    EXPECT_EQ(ai.nodeCount(), 1);  // (6, 0) lies behind the wall; (0, 0) is not in the first ring
    const int32_t want[12] = {-2, -2, -2, 1, -2, -2, -2, -2, -2, -2, -2, -2};
    for (int x = 0; x < 12; ++x) EXPECT_EQ(ai.nodeIndexAt(x, 0), want[x]) << "x " << x;
}

// The goal off both axes of the node that reaches it joins at once; its line runs along that
// node's row. The direction returned is the path's second leg.
TEST(PathSearch, GoalOffTheAxesJoinsAtOnceAndTheSecondLegGivesTheDirection) {
    Floor f(10, 10);
    AIByTree ai;
    ASSERT_TRUE(ai.findPath(true, 2, 2, 7, 7, 3, f.view()));
    int32_t x = 2, z = 2;
    ASSERT_NE(ai.PathStepNext(x, z), 0);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(z, 2);  // first leg +x
    ASSERT_NE(ai.PathStepNext(x, z), 0);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(z, 5);  // second leg +z
    ASSERT_NE(ai.PathStepNext(x, z), 0);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(z, 7);  // the goal, straight after (5, 5)
    EXPECT_EQ(ai.PathStepNext(x, z), 0);
    EXPECT_EQ(ai.getPathDirection(2, 2, 2, 0, 2, 7, 7, 3, f.width(), f.height(), 10, f.view()), 1);
}

TEST(PathSearch, GoalWhoseRowIsBlockedLeavesNoChainAndTheBotFallsBack) {
    Floor f(10, 10);
    f.wall(6, 5);  // on the row from (5, 5) to the goal's x; the column to it is open
    AIByTree ai;
    // The search reached the goal, but no node was laid on the goal's cell.
    EXPECT_TRUE(ai.findPath(true, 2, 2, 7, 7, 3, f.view()));
    EXPECT_EQ(ai.nodeIndexAt(7, 7), 0);
    int32_t x = 2, z = 2;
    EXPECT_EQ(ai.PathStepNext(x, z), 0);
    const int32_t fallback =
        AIByTree::chooseDirection(2, 2, 2, 0, 2, 7, 7, 7, 7, 3, f.width(), f.height(), 10, f.view());
    EXPECT_EQ(ai.getPathDirection(2, 2, 2, 0, 2, 7, 7, 3, f.width(), f.height(), 10, f.view()), fallback);
}

TEST(PathSearch, EnclosedGoalExhaustsTheSearch) {
    Floor f(30, 30);
    for (int i = 18; i <= 24; ++i) f.wall(i, 18).wall(i, 24).wall(18, i).wall(24, i);
    AIByTree ai;
    EXPECT_FALSE(ai.findPath(true, 2, 2, 21, 21, 1, f.view()));
    EXPECT_FALSE(ai.goalFound());
    EXPECT_GT(ai.nodeCount(), 500);  // everything outside the box was reached
    int32_t x = 2, z = 2;
    EXPECT_EQ(ai.PathStepNext(x, z), 0);
}

TEST(PathSearch, ASecondLegTheBotCannotRideFallsBack) {
    // The path is (2, 2), (5, 2), (5, 5), (7, 7): its second leg points +z, and a wall lies
    // two cells ahead of the bot in +z.
    Floor f(10, 10);
    f.wall(2, 4);
    AIByTree ai;
    ASSERT_TRUE(ai.findPath(true, 2, 2, 7, 7, 3, f.view()));
    int32_t x = 2, z = 2;
    ai.PathStepNext(x, z);
    ai.PathStepNext(x, z);
    ASSERT_TRUE(x == 5 && z == 5);
    const int32_t d = ai.getPathDirection(2, 2, 2, 0, 2, 7, 7, 3, f.width(), f.height(), 10, f.view());
    EXPECT_EQ(d, 2);
    EXPECT_EQ(d, AIByTree::chooseDirection(2, 2, 2, 0, 2, 7, 7, 7, 7, 3, f.width(), f.height(), 10, f.view()));
}

TEST(Fallback, ChoosesByDistanceSumsAvoidingReversalWallsEdgesAndTheTargetsMove) {
    Floor open(11, 11);
    Floor walled(11, 11);
    walled.wall(5, 7);
    struct Case {
        const char* what;
        const Floor& floor;
        int32_t direction, x, z, oldX, oldZ, goalX, goalZ, targetX, targetZ, step;
        int32_t want;
    } cases[] = {
        // Equal sums everywhere: the direction examined later wins; reversing is never allowed.
        {"ties, heading +z", open, 1, 5, 5, 5, 5, 5, 5, 5, 5, 3, 4},
        {"ties, heading +x", open, 2, 5, 5, 5, 5, 5, 5, 5, 5, 3, 3},
        {"ties, heading -z", open, 3, 5, 5, 5, 5, 5, 5, 5, 5, 3, 4},
        {"ties, heading -x", open, 4, 5, 5, 5, 5, 5, 5, 5, 5, 3, 4},
        {"nearest the goal", open, 1, 5, 5, 5, 5, 9, 6, 9, 6, 3, 2},
        {"a wall within step", walled, 2, 5, 5, 5, 5, 5, 10, 5, 10, 3, 2},
        // The chased rider rides from (9, 5) to the goal (6, 5), across the bot's way +x.
        {"target's move in the way", open, 2, 5, 5, 5, 5, 6, 5, 9, 5, 3, 3},
        {"target standing still", open, 2, 5, 5, 5, 5, 6, 5, 6, 5, 3, 2},
        {"corner: only +x left", open, 3, 0, 0, 0, 0, 10, 10, 10, 10, 2, 2},
        {"edges: +x blocked near the far side", open, 1, 9, 5, 9, 5, 10, 5, 10, 5, 2, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AIByTree::chooseDirection(c.direction, c.x, c.z, c.oldX, c.oldZ, c.goalX, c.goalZ, c.targetX,
                                            c.targetZ, c.step, c.floor.width(), c.floor.height(), 10,
                                            c.floor.view()),
                  c.want)
            << c.what;
    }
}

TEST(Fallback, KeepsTheDirectionWhenEverythingIsBlocked) {
    Floor f(11, 11);
    f.wall(2, 0);
    // At the corner heading -z: -x and -z leave the grid, +z reverses, +x meets the wall.
    EXPECT_EQ(AIByTree::chooseDirection(3, 0, 0, 0, 0, 10, 10, 10, 10, 2, f.width(), f.height(), 10, f.view()), 3);
}

// From every cell and heading, a new direction always has step open cells inside the grid.
TEST(Fallback, NeverLeavesTheGridNorRidesIntoAWall) {
    Floor f(9, 7);
    f.wall(4, 3).wall(4, 4).wall(1, 5).wall(7, 1);
    for (int32_t step = 1; step <= 3; ++step)
        for (int32_t x = 0; x < 9; ++x)
            for (int32_t z = 0; z < 7; ++z)
                for (int32_t dir = 1; dir <= 4; ++dir) {
                    const int32_t d =
                        AIByTree::chooseDirection(dir, x, z, x, z, 4, 0, 4, 0, step, f.width(), f.height(), 10, f.view());
                    ASSERT_GE(d, 1);
                    ASSERT_LE(d, 4);
                    if (d != dir) {
                        ASSERT_TRUE(AIByTree::isValidMoveDirSpeed(x, z, d, step, f.view())) << x << "," << z;
                    }
                }
}

TEST(Fallback, InWayOfTellsCellsStrictlyInsideASegment) {
    struct Case {
        int32_t wx, wy, X, Y, oldX, oldY;
        bool want;
    } cases[] = {
        {3, 0, 5, 0, 0, 0, true},   {3, 0, 0, 0, 5, 0, true},   {0, 0, 5, 0, 0, 0, false},
        {5, 0, 5, 0, 0, 0, false},  {3, 1, 5, 0, 0, 0, false},  {2, 3, 2, 1, 2, 6, true},
        {2, 6, 2, 1, 2, 6, false},  {4, 4, 4, 4, 4, 4, false},  {3, 3, 2, 1, 2, 6, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AIByTree::inWayOf(c.wx, c.wy, c.X, c.Y, c.oldX, c.oldY), c.want)
            << c.wx << "," << c.wy << " in " << c.oldX << "," << c.oldY << "-" << c.X << "," << c.Y;
}

TEST(MoveTest, WallsAndTheEdgeBlockAndABadDirectionRaises) {
    Floor f(6, 6);
    f.wall(3, 2);
    EXPECT_TRUE(AIByTree::isValidMoveDirSpeed(0, 2, 2, 2, f.view()));
    EXPECT_FALSE(AIByTree::isValidMoveDirSpeed(0, 2, 2, 3, f.view()));  // reaches the wall
    EXPECT_FALSE(AIByTree::isValidMoveDirSpeed(1, 1, 4, 2, f.view()));  // leaves the grid
    EXPECT_TRUE(AIByTree::isValidMoveDirSpeed(5, 0, 1, 5, f.view()));
    try {
        AIByTree::isValidMoveDirSpeed(1, 1, 5, 1, f.view());
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 1);
        EXPECT_EQ(e.description(), "Error in AIByTree in Function isValidMoveDirSpeed");
    }
}

TEST(PathSearch, SearchingAllocatesNothingOnceWarm) {
    Floor big(120, 90);
    for (int x = 10; x < 110; x += 7)
        for (int z = 5; z < 80; ++z) big.wall(x, (x / 7) % 2 ? z : z + 5);
    Floor small(30, 30);
    AIByTree ai;
    ai.reserveFor(big.view());
    const long long before = g_allocations.load();
    int traced = 0;
    for (int i = 0; i < 50; ++i) {
        traced += ai.findPath(true, 1 + i, 1, 118 - i, 88, 1 + i % 4, big.view()) ? 1 : 0;
        ai.getPathDirection(2, 1 + i, 1, 0, 1, 118, 88, 1 + i % 4, 129, 99, 10, big.view());
        traced += ai.findPath(true, 2, 2, 27, 27 - i % 20, 2, small.view()) ? 1 : 0;
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GT(traced, 0);
}

TEST(PathSearch, ResetReleasesTheStateAndTheNextSearchStartsAfresh) {
    Floor f(10, 10);
    AIByTree ai;
    ASSERT_TRUE(ai.findPath(true, 3, 3, 9, 9, 3, f.view()));
    ai.reset();
    EXPECT_EQ(ai.nodeCount(), 0);
    int32_t x = 3, z = 3;
    EXPECT_EQ(ai.PathStepNext(x, z), 0);
    ASSERT_TRUE(ai.findPath(true, 3, 3, 9, 9, 3, f.view()));
    EXPECT_EQ(ai.nodeCount(), 9);
}

}  // namespace
}  // namespace kelvo::match
