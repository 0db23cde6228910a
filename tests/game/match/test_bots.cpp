// Bot driving: the choice of target, the goal cell, turning, acceleration and nitro.
#include <gtest/gtest.h>

#include "MatchFixture.h"

namespace kelvo::match::testing {
namespace {

// Puts rider i at cell (x, z) by its cursor and sets its state, riding unless another is given;
// the findTarget cases below change only these two things between calls.
void place(MatchFixture& f, int32_t i, int32_t x, int32_t z, int32_t state = PlayerState::Riding) {
    f.riders.SetCursor(i, x, z);
    f.riders.SetMyState(i, state);
}

// From rider 1 at (100, 50), a candidate replaces the current choice only when both its x and z
// distances are strictly smaller. Rider 2 at (10, 10) is taken first, rider 3 at (1, 50) fails on
// z, and rider 4 at (10, 10) only ties, so 2 is kept.
TEST(Bots, TargetNeedsBothDistancesStrictlySmaller) {
    MatchFixture f;
    f.build(bots(4), game_type::Deathmatch);
    place(f, 1, 100, 50);
    place(f, 2, 110, 60);  // (10, 10)
    place(f, 3, 101, 100);  // (1, 50)
    place(f, 4, 90, 40);   // (10, 10): equal pair, later index
    EXPECT_EQ(f.players.steering().findTarget(1, 4, f.rules()), 2);
    // Examined first, the rider far along z stays chosen: the nearer one is not nearer in x.
    place(f, 2, 101, 100);
    place(f, 3, 110, 60);
    EXPECT_EQ(f.players.steering().findTarget(1, 4, f.rules()), 2);
    // Riders 3 and 4 stand on rider 1's own cell, at distance zero, yet dying and out riders are
    // passed over, so 2 stays the target.
    place(f, 3, 100, 50, PlayerState::Dying);
    place(f, 4, 100, 50, PlayerState::Out);
    EXPECT_EQ(f.players.steering().findTarget(1, 4, f.rules()), 2);
    // With rider 2 respawning no candidate is left, and findTarget answers BotTarget::None instead
    // of an index.
    place(f, 2, 100, 50, PlayerState::Respawning);
    EXPECT_EQ(f.players.steering().findTarget(1, 4, f.rules()), BotTarget::None);
}

TEST(Bots, TargetsByGameType) {
    MatchFixture tdm;
    tdm.build(bots(3, 2), game_type::TeamDeathmatch);  // teams 1, 2, 1
    place(tdm, 1, 100, 50);
    place(tdm, 2, 150, 80);
    // Rider 3 lies at (1, 1) from rider 1, much nearer than rider 2 at (50, 30), so only the team
    // rule keeps it from being chosen.
    place(tdm, 3, 101, 51);
    EXPECT_EQ(tdm.players.steering().findTarget(1, 3, tdm.rules()), 2) << "team mates are never chased";

    MatchFixture ctf;
    ctf.build(bots(3, 2), game_type::CaptureTheFlag);
    // Riders at x = 20, 40 and 60 on one row.
    for (int i = 1; i <= 3; ++i) place(ctf, i, 20 * i, 30);
    // With no carrier set, rider 1 makes for the flag rather than for any rider.
    EXPECT_EQ(ctf.players.steering().findTarget(1, 3, ctf.rules()), BotTarget::Flag);
    ctf.riders.setFlagCarrier(1);
    // When the bot itself carries the flag, its target becomes its base.
    EXPECT_EQ(ctf.players.steering().findTarget(1, 3, ctf.rules()), BotTarget::Base);
    EXPECT_EQ(ctf.players.steering().findTarget(2, 3, ctf.rules()), 1) << "the enemy carrier";
    // Rider 3, on the carrier's team, chases rider 2, the only rider of the other team, instead of
    // heading for flag or base.
    EXPECT_EQ(ctf.players.steering().findTarget(3, 3, ctf.rules()), 2) << "team mates are never chased";
}

// An enemy flag carrier, and in Mutant the mutant, has its x and z distances halved before the
// strictly-smaller comparison; a carrier on the bot's own team is measured at full distance.
TEST(Bots, EnemyCarrierAndMutantCountAtHalfDistance) {
    MatchFixture ctf;
    ctf.build(bots(4, 2), game_type::CaptureTheFlag);  // teams 1, 2, 1, 2
    place(ctf, 1, 100, 50);
    place(ctf, 2, 110, 60);  // (10, 10)
    place(ctf, 3, 250, 90);
    place(ctf, 4, 118, 68);  // (18, 18) halved to (9, 9)
    ctf.riders.setFlagCarrier(3);  // a team mate carries it
    // At full distance rider 4's (18, 18) loses to rider 2's (10, 10).
    EXPECT_EQ(ctf.players.steering().findTarget(1, 4, ctf.rules()), 2);
    ctf.riders.setFlagCarrier(4);
    // Once rider 4, an enemy, carries the flag, its halved (9, 9) is strictly smaller on both axes
    // and wins.
    EXPECT_EQ(ctf.players.steering().findTarget(1, 4, ctf.rules()), 4);

    MatchFixture mut;
    mut.build(bots(3), game_type::Mutant);
    place(mut, 1, 100, 50);
    place(mut, 2, 110, 60);
    place(mut, 3, 117, 67);  // (17, 17) halved to (8.5 -> 8, 8)
    // With no mutant yet, rider 3 at its full (17, 17) loses to rider 2.
    EXPECT_EQ(mut.players.steering().findTarget(1, 3, mut.rules()), 2);
    // In Mutant setFlagCarrier marks the mutant, whose halved and truncated (8, 8) beats rider 2's
    // (10, 10).
    mut.riders.setFlagCarrier(3);
    EXPECT_EQ(mut.players.steering().findTarget(1, 3, mut.rules()), 3);
}

// Each case zeroes every frag and, when the bot's side is to be behind, gives one frag to rider 2,
// or to rider 1 when rider 1 is the bot. The goals lie at x = 3 or 287 on row 40 for riders 1 and
// 2, and at z = 3 or 87 on column 50 for riders 3 and 4. Being behind swaps each bot to the
// opposite goal.
TEST(Bots, BaseGoalDependsOnWhetherTheTeamIsBehind) {
    MatchFixture f;
    f.build(bots(4, 4), game_type::CaptureTheFlag);
    struct Case {
        int32_t me;
        bool behind;
        int32_t gx, gz;
    } cases[] = {{1, false, 3, 40}, {1, true, 287, 40}, {2, false, 287, 40}, {2, true, 3, 40},
                 {3, false, 50, 87}, {3, true, 50, 3}, {4, false, 50, 3}, {4, true, 50, 87}};
    for (const Case& c : cases) {
        // The fixture is shared by all cases, so frags left by the previous case are cleared
        // first.
        for (int i = 1; i <= 4; ++i) f.riders.record(i).frags = 0;
        if (c.behind) f.riders.record(c.me == 1 ? 2 : 1).frags = 1;
        int32_t gx = 0, gz = 0, third = 0;
        // Only the two goal coordinates are checked; the third output is ignored here.
        f.players.steering().getTeamGoalPoint(c.me, 50, 40, 300, 100, 10, gx, gz, third);
        EXPECT_EQ(gx, c.gx) << c.me << (c.behind ? " behind" : "");
        EXPECT_EQ(gz, c.gz) << c.me << (c.behind ? " behind" : "");
    }
}

// With framesForAcceleration 3, the bot's speed rises on steps 4, 8 and 12, one rise for each four
// straight steps. Nitro is off and the top speed is 100, so neither nitro nor the speed cap enters
// the count.
TEST(Bots, AcceleratesAfterFramesForAccelerationPlusOneStraightSteps) {
    MatchFixture f;
    std::vector<RiderSpec> riders = bots(2);
    riders[0].framesForAcceleration = 3;
    riders[0].maximumSpeed = 100;
    riders[0].nitro = false;
    riders[1].human = true;
    f.build(riders, game_type::Deathmatch);
    f.clearGrid();
    // Rider 1 starts at the left edge with rider 2 far ahead on the same row, both heading +x, so
    // the chase never calls for a turn.
    f.ride(1, 0, 45, Direction::PlusX, 1);
    f.ride(2, 250, 45, Direction::PlusX, 1);  // chased straight ahead
    std::vector<int> accelerated;
    for (int step = 1; step <= 12; ++step) {
        const int32_t before = f.riders.GetSpeed(1);
        f.move();
        // The turn list stays {0} on every step; a turn would reset the frame count that
        // acceleration depends on.
        ASSERT_EQ(f.turned, std::vector<int32_t>{0}) << "step " << step;
        if (f.riders.GetSpeed(1) > before) accelerated.push_back(step);
    }
    EXPECT_EQ(accelerated, (std::vector<int>{4, 8, 12}));
}

// Two cells short of the edge the bot must turn. The turn lists rider 1 and leaves the old and
// current directions equal. It also takes speedDropPerTurn off the speed, from 5 to 3, and zeroes
// the frame count.
TEST(Bots, TurningBotIsListedAndLosesSpeed) {
    MatchFixture f;
    std::vector<RiderSpec> riders = bots(1);
    riders[0].speedDropPerTurn = 2;
    f.build(riders, game_type::Deathmatch);
    f.clearGrid();
    f.ride(1, 288, 45, Direction::PlusX, 5);  // the edge is 2 cells ahead
    f.move();
    ASSERT_EQ(f.turned, std::vector<int32_t>{1});
    EXPECT_NE(f.riders.PD(1), Direction::PlusX);
    EXPECT_EQ(f.riders.GetOldDirection(1), f.riders.PD(1));
    EXPECT_EQ(f.riders.GetSpeed(1), 3);
    EXPECT_EQ(f.riders.PFrameCount(1), 0.0f);
}

// Rider 2 heads -x from x = 2. The goal the bot measures to lies at x = 0, clamped to the grid
// edge, not at rider 2's own cell. The bot, standing at speed 0, still completes its search and
// records rider 2.
TEST(Bots, ChasedRidersGoalIsClampedAndStandingBotsSearchWithStepOne) {
    MatchFixture f;
    f.build(bots(2), game_type::Deathmatch);
    f.clearGrid();
    f.ride(1, 40, 45, Direction::MinusX, 0);
    f.ride(2, 2, 45, Direction::MinusX, 5);
    f.riders.record(2).isHuman = true;
    f.riders.record(2).x = 2;
    f.move();
    EXPECT_EQ(f.riders.record(1).botTarget, 2);
    // Goal (0, 45) from (40, 45): squared distance 1600.
    EXPECT_EQ(f.riders.record(1).botTargetDistance, 1600.0f);
}

// Each of the 600 rounds rebuilds the same position and resets the bot's stored target. With a
// huge stored distance, every new distance counts as closer and nitro never fires. With a stored
// 0, the bot is never closer, so nitro fires at random.
TEST(Bots, NitroOnlyWhenNotGettingCloserToTheSameTarget) {
    for (bool closing : {true, false}) {
        MatchFixture f;
        std::vector<RiderSpec> riders = bots(2);
        riders[0].maximumNitro = 1000;
        f.build(riders, game_type::Deathmatch);
        f.clearGrid();
        int fired = 0;
        for (int k = 0; k < 600; ++k) {
            // The riders are placed again each round, because the move advances them and lays
            // trails; clearGrid at the end of the round wipes those trails.
            f.ride(1, 50, 45, Direction::PlusX, 1);
            f.ride(2, 150, 45, Direction::PlusX, 1);
            f.riders.record(2).isHuman = true;
            PlayerRecord& bot = f.riders.record(1);
            bot.botTarget = 2;
            bot.botTargetDistance = closing ? 1e9f : 0.0f;
            bot.isNitro = false;
            f.move();
            // isNitro was cleared before the move, so this counts only a firing in this round.
            fired += bot.isNitro;
            f.clearGrid();
        }
        if (closing) EXPECT_EQ(fired, 0);
        else {
            EXPECT_GT(fired, 10);   // 5 in 101 of 600: about 30
            EXPECT_LT(fired, 60);
        }
    }
}

}  // namespace
}  // namespace kelvo::match::testing
