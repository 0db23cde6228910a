// Movement: speed clamps, turns, acceleration, nitro and the riding score.
#include <gtest/gtest.h>

#include <limits>

#include "MatchFixture.h"

namespace kelvo::match::testing {
namespace {

// Checks how one movement step sets a rider's speed and position, how nitro is spent and capped,
// what a turn costs, how riding points are scored and saturated, and which rider wins a contested
// cell. Each test builds a fresh MatchFixture, places riders with ride(), changes their records
// directly, and then runs one steering step (MoveMyCursor), a whole move() or checkCol(). Speeds
// are read back both from GetSpeed and from how far PX advanced. The last test feeds extreme cycle
// figures through the same paths and expects the match to keep running without any rider leaving
// the grid.
struct MoveCase {
    const char* what;
    int32_t speed;
    bool acc;
    bool nitroRequested;
    bool hasNitro;
    int32_t expectedSpeed;
};

// Traced with these figures: 5 plus acceleration 2 gives 7; nitro at the maximum 10 gives 12; a
// nitro speed of 12 falls back to 10; any speed of zero or below moves one cell. When nitro is
// requested but the rider lacks it, the speed stays at 7 even though acceleration was asked for.
TEST(Movement, SpeedRulesOfOneMove) {
    // Maximum speed 10, acceleration 2, boost 1.0.
    const MoveCase cases[] = {
        {"standing rider moves one cell", 0, false, false, true, 1},
        {"acceleration step", 5, true, false, true, 7},
        {"clamped to the maximum", 10, true, false, true, 10},
        {"nitro boosts past the maximum", 10, false, true, true, 12},
        {"nitro beyond 1.2 x maximum falls back to the maximum", 12, false, true, true, 10},
        {"nitro without the ability changes nothing", 7, true, true, false, 7},
        {"a turn below zero still moves forward", -2, false, false, true, 1},
        {"a turn below zero under nitro still moves forward", -4, false, true, true, 1},
    };
    for (const MoveCase& c : cases) {
        MatchFixture f;
        std::vector<RiderSpec> riders = bots(1);
        riders[0].acceleration = 2;
        riders[0].nitro = c.hasNitro;
        f.build(riders, game_type::Deathmatch);
        // A fresh fixture for each case keeps nitro, score and grid state from leaking between
        // cases.
        f.ride(1, 50, 50, Direction::PlusX, c.speed);
        f.riders.SetIsNitro(1, c.nitroRequested);
        f.players.steering().MoveMyCursor(1, c.acc);
        EXPECT_EQ(f.riders.GetSpeed(1), c.expectedSpeed) << c.what;
        // The position advances by the new speed, so the speed is settled before the rider moves.
        EXPECT_EQ(f.riders.PX(1), 50 + c.expectedSpeed) << c.what;
        // oldX keeps the cell the move started from, which checkCol uses to examine the cells
        // crossed.
        EXPECT_EQ(f.riders.record(1).oldX, 50) << c.what;
    }
}

// The rider starts with its maximumNitro of 50. Each move spends nitroDrop 40, giving 50 to 10 to
// -30. A new nitro request is only granted while some nitro is left.
TEST(Movement, NitroSpendsItsDropAndIsOnlyGrantedWhileLeft) {
    MatchFixture f;
    std::vector<RiderSpec> riders = bots(1);
    riders[0].nitroDrop = 40;
    riders[0].maximumNitro = 50;
    f.build(riders, game_type::Deathmatch);
    f.ride(1, 0, 0, Direction::PlusZ, 5);
    f.riders.setAttemptToSetNitro(1);
    EXPECT_TRUE(f.riders.record(1).isNitro);
    f.players.steering().MoveMyCursor(1, false);
    EXPECT_EQ(f.riders.GetNitro(1), 10.0f);
    f.players.steering().MoveMyCursor(1, false);
    EXPECT_EQ(f.riders.GetNitro(1), -30.0f) << "no lower limit";
    f.riders.SetIsNitro(1, false);
    f.riders.setAttemptToSetNitro(1);
    // At -30 the request is refused even though the flag was cleared just before.
    EXPECT_FALSE(f.riders.record(1).isNitro);
}

// SetNitro clamps values above the rider's capacity, 100 here, but lets negative values through. A
// rider whose cycle has no nitro always stays at 0. The static GetMaxNitro of 200 does not depend
// on any rider's capacity.
TEST(Movement, SetNitroCapsAtCapacityOnlyForNitroCycles) {
    MatchFixture f;
    std::vector<RiderSpec> riders = bots(2);
    riders[1].nitro = false;
    f.build(riders, game_type::Deathmatch);
    f.riders.SetNitro(1, 500);
    EXPECT_EQ(f.riders.GetNitro(1), 100.0f);
    f.riders.SetNitro(1, -8);
    EXPECT_EQ(f.riders.GetNitro(1), -8.0f);
    f.riders.SetNitro(2, 50);
    EXPECT_EQ(f.riders.GetNitro(2), 0.0f);
    EXPECT_EQ(Riders::GetMaxNitro(), 200.0f);
}

// DecSpeed takes speedDropPerTurn off before the move, so 10 becomes 7 and the rider goes from x
// 100 to 107 along the new direction. The previous direction stays readable through
// GetOldDirection.
TEST(Movement, TurnBeforeTheMoveCostsSpeed) {
    MatchFixture f;
    std::vector<RiderSpec> riders = bots(1);
    riders[0].speedDropPerTurn = 3;
    riders[0].human = true;
    f.build(riders, game_type::Deathmatch);
    f.ride(1, 100, 50, Direction::PlusZ, 10);
    f.riders.SetDirection(1, Direction::PlusX);
    f.riders.DecSpeed(1);
    f.move();
    EXPECT_EQ(f.riders.PX(1), 107);
    EXPECT_EQ(f.riders.PZ(1), 50);
    EXPECT_EQ(f.riders.GetOldDirection(1), Direction::PlusZ);
}

// The gain is speed squared divided by 1.5, rounded: 3 gives 9/1.5 = 6, 5 gives 16.67 which rounds
// to 17, and 10 gives 66.67 which rounds to 67.
TEST(Movement, RidingScoreIsTheRoundedSquareOverOneAndAHalf) {
    const std::pair<int32_t, int32_t> cases[] = {{1, 1}, {3, 6}, {5, 17}, {0, 0}, {10, 67}};
    for (const auto& [speed, gain] : cases) {
        MatchFixture f;
        f.build(bots(1), game_type::Deathmatch);
        f.riders.record(1).speed = speed;
        f.riders.IncScore(1);
        EXPECT_EQ(f.riders.GetScore(1), gain) << speed;
    }
}

// At speed 100 the gain is about 6667, which would pass the int32 maximum, so the score stops at
// 2147483647. Adding to a large negative score stops at the int32 minimum instead of wrapping.
TEST(Movement, ScoresSaturateInsteadOfWrapping) {
    MatchFixture f;
    f.build(bots(1), game_type::Deathmatch);
    f.riders.record(1).score = 2147483600;
    f.riders.record(1).speed = 100;
    f.riders.IncScore(1);
    EXPECT_EQ(f.riders.GetScore(1), 2147483647);
    f.riders.AddScore(1, 5);
    EXPECT_EQ(f.riders.GetScore(1), 2147483647);
    f.riders.record(1).score = -2147483600;
    f.riders.AddScore(1, -1000);
    EXPECT_EQ(f.riders.GetScore(1), -2147483647 - 1);
}

TEST(Movement, OnlyRidingRidersMoveAndEachIsMovedFirstAboutHalfTheTime) {
    MatchFixture f;
    f.build(bots(2), game_type::Deathmatch);
    f.clearGrid();
    // Two riders heading for the same cell: the one examined first takes it.
    int firstWins = 0;
    const int rounds = 400;
    for (int k = 0; k < rounds; ++k) {
        f.fakes.clock->advance(33);  // a kill reseeds from the clock
        f.clearGrid();
        // Rider 1 goes from x 100 to 102 and rider 2 from z 49 to 51, so both paths cross (101,
        // 50).
        f.ride(1, 100, 50, Direction::PlusX, 1);
        f.ride(2, 101, 49, Direction::PlusZ, 1);
        f.riders.record(1).x = 102;
        f.riders.record(2).z = 51;
        // Both cross (101, 50) in this step.
        f.riders.record(1).oldX = 100;
        f.riders.record(2).oldZ = 49;
        // The start cell is emptied so that (101, 50) is the only cell that can decide the
        // collision.
        f.players.grid().at(100, 50) = ColInfo{};
        f.checkCol();
        const bool oneDied = f.riders.MyState(1) == PlayerState::Dying;
        const bool twoDied = f.riders.MyState(2) == PlayerState::Dying;
        // Exactly one rider must die in each round, whichever order the riders are examined in.
        ASSERT_NE(oneDied, twoDied);
        if (twoDied) {
            ++firstWins;
            EXPECT_EQ(f.riders.record(2).killerIndex, 1);
            EXPECT_EQ(f.riders.record(2).killerName, "Bot1");
        }
    }
    // Across 400 rounds, rider 1 must win between 133 and 266 times, so neither rider is always
    // examined first.
    EXPECT_GT(firstWins, rounds / 3);
    EXPECT_LT(firstWins, rounds * 2 / 3);

    // A riding rider moves by its speed, 10 to 13, while a Respawning rider keeps its x of 40.
    f.ride(1, 10, 10, Direction::PlusX, 3);
    f.riders.record(1).isHuman = true;
    f.riders.SetMyState(2, PlayerState::Respawning);
    f.riders.record(2).x = 40;
    f.move();
    EXPECT_EQ(f.riders.PX(1), 13);
    EXPECT_EQ(f.riders.PX(2), 40);
}

TEST(Movement, ExtremeCycleFiguresSaturateAndTheMatchGoesOn) {
    // Cycle files may hold any figures; speeds are worked out wide and saturated.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const int32_t most = std::numeric_limits<int32_t>::max(), least = std::numeric_limits<int32_t>::min();
    // 1 << 30 is the highest speed any cycle reaches, even when its maximum is the int32 maximum.
    const int32_t fastest = 1 << 30;
    const struct {
        const char* what;
        int32_t maximumSpeed, acceleration;
        float boost;
        int32_t speed;
        bool acc, nitro;
        int32_t expectedSpeed;
    } cases[] = {
        {"a huge boost falls back to the maximum", 10, 2, 1e30f, 10, false, true, 10},
        {"an infinite boost falls back to the maximum", 10, 2, inf, 10, false, true, 10},
        {"a NaN boost leaves the speed", 10, 2, nan, 7, false, true, 7},
        {"a huge negative boost still moves forward", 10, 2, -1e30f, 7, false, true, 1},
        {"the largest acceleration stops at the maximum", 10, most, 1, 5, true, false, 10},
        {"the smallest acceleration still moves forward", 10, least, 1, 5, true, false, 1},
        {"the largest maximum is held to the fastest speed", most, most, 1, 5, true, false, fastest},
        {"a boost under the largest maximum too", most, most, 1e30f, 5, false, true, fastest},
    };
    for (const auto& c : cases) {
        MatchFixture f;
        f.build(bots(1), game_type::Deathmatch);
        PlayerRecord& r = f.riders.record(1);
        r.maximumSpeed = c.maximumSpeed;
        r.acceleration = c.acceleration;
        r.nitroBoost = c.boost;
        // ride() comes after the record edits so the starting speed is not overwritten.
        f.ride(1, 50, 50, Direction::PlusX, c.speed);
        f.riders.SetIsNitro(1, c.nitro);
        f.players.steering().MoveMyCursor(1, c.acc);
        EXPECT_EQ(f.riders.GetSpeed(1), c.expectedSpeed) << c.what;
        EXPECT_EQ(f.riders.PX(1), 50 + c.expectedSpeed) << c.what;
    }

    // The largest drop per turn, twice over, stops at the lowest speed; the next move goes on.
    MatchFixture f;
    f.build(bots(1), game_type::Deathmatch);
    f.riders.record(1).speedDropPerTurn = most;
    f.ride(1, 50, 50, Direction::PlusX, 1);
    // From speed 1, the first drop gives 1 minus the int32 maximum and the second stops at the
    // int32 minimum. The following step still moves the rider forward one cell.
    f.riders.DecSpeed(1);
    f.riders.DecSpeed(1);
    EXPECT_EQ(f.riders.GetSpeed(1), least);
    f.players.steering().MoveMyCursor(1, false);
    EXPECT_EQ(f.riders.PX(1), 51);

    // Bots on the fastest cycles ride into the walls and die there; the steps go on.
    MatchFixture match;
    match.build(bots(4), game_type::Deathmatch);
    for (int32_t i = 1; i <= 4; ++i) {
        PlayerRecord& r = match.riders.record(i);
        r.maximumSpeed = r.acceleration = r.framesForAcceleration = r.speedDropPerTurn = most;
        r.nitroBoost = 1e30f;
        // The four bots start at x 60, 100, 140 and 180 on row 50, all heading along PlusX.
        match.ride(i, 20 + 40 * i, 50, Direction::PlusX, 5);
    }
    for (int step = 0; step < 20; ++step) {
        for (int32_t i = 1; i <= 4; ++i)
            if (step % 2) match.riders.setAttemptToSetNitro(i);
        match.move();
        match.checkCol();
        for (int32_t i = 1; i <= 4; ++i) {
            const PlayerRecord& r = match.riders.record(i);
            if (r.state == PlayerState::Riding) {
                // A rider still marked Riding must never be reported outside the grid, however
                // large its speed.
                EXPECT_TRUE(match.players.grid().inside(r.x, r.z)) << i;
            }
        }
    }
    // After 20 steps, every bot has hit a wall and left the Riding state.
    for (int32_t i = 1; i <= 4; ++i) EXPECT_NE(match.riders.MyState(i), PlayerState::Riding) << i;
}

}  // namespace
}  // namespace kelvo::match::testing
