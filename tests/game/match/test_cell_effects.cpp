// Power-up cells and blocks: per-cell effects, one-time block entry, the flag pick-up, the
// random block's 21 outcomes, and walls laid over blocks.
#include <gtest/gtest.h>

#include "MatchFixture.h"

namespace kelvo::match::testing {
namespace {

// Colour expected for the log lines of the random block's announced outcomes.
constexpr int32_t kCyan = 0xFFFF00;

// Rider 1 rides +x along z = 13 from x = `from` for `cells` cells.
void rideThrough(MatchFixture& f, int32_t from, int32_t cells, int32_t speedAfterMove) {
    // The rider starts on row 13 at `from`, with the given speed.
    f.ride(1, from, 13, Direction::PlusX, speedAfterMove);
    // Moving only x puts the whole span from `from` up to `from + cells` into one collision pass.
    f.riders.record(1).x = from + cells;
    f.checkCol();
}

// Nitro changes on each of the block's columns that is crossed. A rider without nitro is left
// alone, and none of these cells ends the ride.
TEST(CellEffects, NitroGainAndLossApplyOnEveryCellCrossed) {
    struct Case {
        int16_t kind;
        bool hasNitro;
        float start, expected;
    } cases[] = {
        {CellKind::NitroGain, true, 10, 52},   // 7 cells x 6
        {CellKind::NitroGain, true, 80, 100},  // capped at the capacity
        {CellKind::NitroGain, false, 0, 0},
        {CellKind::NitroLoss, true, 50, 8},
        {CellKind::NitroLoss, true, 10, -32},  // no lower limit
    };
    for (const Case& c : cases) {
        MatchFixture f;
        std::vector<RiderSpec> riders = bots(1);
        riders[0].nitro = c.hasNitro;
        f.build(riders, game_type::Deathmatch);
        f.clearGrid();
        // The block covers columns 20 to 26, row 13 among its rows, which is what the seven in the
        // expected values counts.
        f.players.grid().placeBlock(20, 10, c.kind);
        f.riders.SetNitro(1, c.start);
        // From 15, twenty cells carry the rider over the whole block and past it.
        rideThrough(f, 15, 20, 5);
        EXPECT_EQ(f.riders.GetNitro(1), c.expected) << c.kind << " " << c.start;
        EXPECT_EQ(f.riders.MyState(1), PlayerState::Riding);
    }
}

// Score changes on each block cell crossed, taken from the score as it stands. At speed 5 a gain
// adds score / 50 × 5 and a loss takes off score / 25 × 5, so two gain cells go from 1000 to 1100
// to 1210.
TEST(CellEffects, ScoreCellsScaleWithSpeed) {
    struct Case {
        int16_t kind;
        int32_t cells;
        int32_t expected;
    } cases[] = {
        {CellKind::ScoreGain, 1, 1100},  // 1000 / 50 x 5 + 1000
        {CellKind::ScoreLoss, 1, 800},   // 1000 - 1000 / 25 x 5
        {CellKind::ScoreGain, 2, 1210},
    };
    for (const Case& c : cases) {
        MatchFixture f;
        f.build(bots(1), game_type::Deathmatch);
        f.clearGrid();
        f.players.grid().placeBlock(20, 10, c.kind);
        f.riders.record(1).score = 1000;
        // Starting at 18, the rider passes two empty cells and then exactly c.cells block cells.
        rideThrough(f, 18, 2 + c.cells, 5);
        EXPECT_EQ(f.riders.GetScore(1), c.expected);
    }
}

// Speed changes by 4 on entering a block, not on each of its cells: two blocks give 5 + 4 + 4 =
// 13, and one slow block takes 2 down to -2.
TEST(CellEffects, SpeedBlockActsOncePerEntry) {
    MatchFixture f;
    f.build(bots(1), game_type::Deathmatch);
    f.clearGrid();
    f.players.grid().placeBlock(20, 10, CellKind::SpeedUp);
    f.players.grid().placeBlock(28, 10, CellKind::SpeedUp);  // one free column between
    // The ride from 18 to 31 enters the first block at 20 and, after the free column 27, the
    // second at 28.
    rideThrough(f, 18, 14, 5);
    EXPECT_EQ(f.riders.GetSpeed(1), 13) << "4 for each block entered, not for each cell";

    MatchFixture g;
    g.build(bots(1), game_type::Deathmatch);
    g.clearGrid();
    g.players.grid().placeBlock(20, 10, CellKind::SpeedDown);
    rideThrough(g, 18, 12, 2);
    EXPECT_EQ(g.riders.GetSpeed(1), -2) << "no clamp here: the next move raises it again";
}

// After the off block, nitro can't be used; the on block enables it again and leaves the amount at
// 50, from the 20 it began with.
TEST(CellEffects, NitroOnAndOffBlocks) {
    MatchFixture f;
    f.build(bots(1), game_type::Deathmatch);
    f.clearGrid();
    f.players.grid().placeBlock(20, 10, CellKind::NitroOff);
    f.players.grid().placeBlock(40, 10, CellKind::NitroOn);
    f.riders.SetNitro(1, 20);
    rideThrough(f, 18, 12, 5);
    EXPECT_FALSE(f.riders.GetCanNitro(1));
    rideThrough(f, 38, 12, 5);
    EXPECT_TRUE(f.riders.GetCanNitro(1));
    EXPECT_EQ(f.riders.GetNitro(1), 50.0f);
}

// The path over a block is walled in the rider's name along row 13, while the block's other rows,
// such as 12, keep their kind.
TEST(CellEffects, CrossingABlockLeavesAStripeThatKillsAndGivesNothing) {
    MatchFixture f;
    f.build(bots(2), game_type::Deathmatch);
    f.clearGrid();
    f.players.grid().placeBlock(20, 10, CellKind::SpeedUp);
    rideThrough(f, 18, 12, 5);
    const CollisionGrid& g = f.players.grid();
    // Columns 18 to 29 are the whole path, block cells included.
    for (int x = 18; x < 30; ++x) EXPECT_EQ(g.at(x, 13).owner, 1);
    EXPECT_EQ(g.kind(20, 12), CellKind::SpeedUp);

    // Rider 1 is out of play, yet its stripe still kills and still earns it the frag.
    f.riders.SetMyState(1, PlayerState::Out);
    // Rider 2 runs +z along column 23, from row 8 to row 16, across the stripe on row 13.
    f.ride(2, 23, 8, Direction::PlusZ, 5);
    f.riders.record(2).z = 16;
    f.checkCol();
    EXPECT_EQ(f.riders.MyState(2), PlayerState::Dying);
    // The victim is stopped on the stripe's row.
    EXPECT_EQ(f.riders.PZ(2), 13);
    EXPECT_EQ(f.riders.record(2).killerIndex, 1);
    EXPECT_EQ(f.riders.GetFrags(1), 1);
}

// The flag block is placed with its corner three cells before the flag in x and z, and rider 2
// crosses it along the flag's row; the rider who crosses becomes the carrier, and the capture is
// announced.
TEST(CellEffects, FlagPickUpInCaptureTheFlag) {
    MatchFixture f;
    f.build(bots(2, 2), game_type::CaptureTheFlag);
    const int32_t fx = f.players.arena().flagX(), fz = f.players.arena().flagZ();
    f.clearGrid();
    f.players.grid().placeBlock(fx - 3, fz - 3, CellKind::Flag);
    f.ride(2, fx - 6, fz, Direction::PlusX, 5);
    f.riders.record(2).x = fx + 1;
    f.checkCol();
    EXPECT_EQ(f.riders.GetFlagCarrier(), 2);
    EXPECT_EQ(f.bigText(), "Bot2 captured the flag");
}

// The random block with every draw scripted to land on outcome r.
struct RandomOutcome {
    // Index of the outcome, one of 0 to 20.
    int r;
    // Speeds of riders 1 and 2 expected after the pass.
    int32_t speed1, speed2;
    float nitro1, nitro2;
    // Whether rider 1 may use nitro afterwards.
    bool enabled1;
    int32_t score1;
    // The one new log line expected, or nullptr when the log must stay unchanged.
    const char* log;
    // Big text expected alongside the log line.
    const char* big;
};

// Rider 1 crosses the random block at speed 5 with score 1000 and nitro 50, while rider 2 is out
// at speed 3 with nitro 20. Outcomes 1, 2, 9 and 10 change both riders and are announced. Outcomes
// 3 to 8 change rider 1 alone without a message, and 11, 15 and 20 change nothing.
TEST(CellEffects, RandomBlockOutcomes) {
    const RandomOutcome cases[] = {
        {0, 5, 3, 50, 20, true, 1000, nullptr, nullptr},
        {1, 9, 7, 50, 20, true, 1000, "Bot1 activated SuperSpeed!", "SUPER SPEED!"},
        {2, 1, 1, 50, 20, true, 1000, "Bot1 activated SuperSlow!", "SUPER SLOW!"},
        {3, 5, 3, 80, 20, true, 1000, nullptr, nullptr},
        {4, 5, 3, 50, 20, false, 1000, nullptr, nullptr},
        {5, 5, 3, 50, 20, true, 1500, nullptr, nullptr},
        {6, 5, 3, 50, 20, true, 0, nullptr, nullptr},
        {7, 9, 3, 50, 20, true, 1000, nullptr, nullptr},
        {8, 1, 3, 50, 20, true, 1000, nullptr, nullptr},
        {9, 5, 3, 0, 0, true, 1000, "Bot1 activated MegaLoss!", "MEGA LOSS!"},
        {10, 5, 3, 80, 50, true, 1000, "Bot1 activated MegaGain!", "MEGA GAIN!"},
        {11, 5, 3, 50, 20, true, 1000, nullptr, nullptr},
        {15, 5, 3, 50, 20, true, 1000, nullptr, nullptr},
        {20, 5, 3, 50, 20, true, 1000, nullptr, nullptr},
    };
    for (const RandomOutcome& c : cases) {
        MatchFixture f;
        f.build(bots(2), game_type::Deathmatch);
        f.clearGrid();
        f.players.grid().placeBlock(20, 10, CellKind::Random);
        // Every draw of the pass lands on r: the shuffle swaps a rider with itself.
        f.fakes.random->script = {static_cast<float>((c.r + 0.5) / 21.0)};
        f.ride(1, 18, 13, Direction::PlusX, 5);
        // x = 23 takes the rider over columns 18 to 22, entering the block once.
        f.riders.record(1).x = 23;
        f.riders.record(1).score = 1000;
        // Only outcome 3 starts with nitro disabled, since it ends with nitro enabled at 80; the
        // others start enabled, so that outcome 4 turning it off shows.
        f.riders.record(1).nitroEnabled = c.r != 3;
        f.riders.SetNitro(1, 50);
        // Rider 2 is out, yet the announced outcomes still change its speed and nitro.
        f.riders.SetMyState(2, PlayerState::Out);
        f.riders.record(2).speed = 3;
        f.riders.SetNitro(2, 20);
        const auto before = f.logLines();
        f.checkCol();
        EXPECT_EQ(f.riders.GetSpeed(1), c.speed1) << "outcome " << c.r;
        EXPECT_EQ(f.riders.GetSpeed(2), c.speed2) << "outcome " << c.r;
        EXPECT_EQ(f.riders.GetNitro(1), c.nitro1) << "outcome " << c.r;
        EXPECT_EQ(f.riders.GetNitro(2), c.nitro2) << "outcome " << c.r;
        EXPECT_EQ(f.riders.GetCanNitro(1), c.enabled1) << "outcome " << c.r;
        EXPECT_EQ(f.riders.GetScore(1), c.score1) << "outcome " << c.r;
        const auto after = f.logLines();
        if (c.log) {
            ASSERT_EQ(after.size(), before.size() + 1) << "outcome " << c.r;
            EXPECT_EQ(after.back(), c.log);
            // logColour counts lines from 1, so after.size() names the newest line.
            EXPECT_EQ(f.logColour(static_cast<int>(after.size())), kCyan);
            EXPECT_EQ(f.bigText(), c.big);
        } else {
            EXPECT_EQ(after, before) << "outcome " << c.r;
        }
    }
}

}  // namespace
}  // namespace kelvo::match::testing
