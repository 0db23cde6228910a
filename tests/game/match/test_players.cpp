// Creating the riders and the small per-rider rules: colours, cycle statistics, view scale,
// key repeat, spectating and counts.
#include <gtest/gtest.h>

#include <set>

#include "MatchFixture.h"
#include "tests/support/Roster.h"

namespace kelvo::match::testing {
namespace {

// Checks how riders are created from profiles and cycle records, and the small per-rider rules
// that follow: colour variation, raised cycle figures, nitro defaults, scale easing, key repeat,
// spectator choice, counts and explosion numbers. Most tests build a MatchFixture and read results
// back through the Riders accessors. The clock is advanced wherever a random draw is reseeded from
// it. In this colour test, red stays within 180 to 255 and green and blue within 0 to 75, all in
// steps of 15 from the base colour. PLongColor packs the colour as r + 256·g + 65536·b, and over
// 40 builds more than 10 distinct colours must appear.
TEST(Players, ColoursVaryInStepsOfFifteenAndStayInRange) {
    // Each rider's colour is drawn after a reseed from the clock: move the clock between builds.
    std::set<int32_t> seen;
    for (int build = 0; build < 40; ++build) {
        MatchFixture f;
        f.fakes.clock->advance(1000 * build);
        std::vector<RiderSpec> riders = bots(2);
        for (auto& r : riders) r.color = 0x0000FF;  // pure red
        f.build(riders, game_type::Deathmatch);
        for (int i = 1; i <= 2; ++i) {
            int16_t r = 0, g = 0, b = 0;
            f.riders.PColor(i, r, g, b);
            EXPECT_GE(r, 180);
            EXPECT_LE(r, 255);
            EXPECT_LE(g, 75);
            EXPECT_LE(b, 75);
            EXPECT_EQ(g % 15, 0);
            EXPECT_EQ(b % 15, 0);
            EXPECT_EQ((255 - r) % 15, 0);
            EXPECT_EQ(f.riders.PLongColor(i), r + 256 * g + 65536 * b);
            seen.insert(f.riders.PLongColor(i));
        }
    }
    EXPECT_GT(seen.size(), 10u);
}

TEST(Players, CycleStatisticsBecomeTheRidersAndBadOnesAreRaised) {
    MatchFixture f;
    std::vector<RiderSpec> riders = bots(3);
    riders[0].framesForAcceleration = 0;
    riders[0].speedDropPerTurn = -4;
    riders[1].nitro = false;
    riders[2].human = true;
    riders[2].maximumNitro = 150;
    // A framesForAcceleration of 0 and a negative speedDropPerTurn are both raised to 1. New
    // riders start Respawning and facing PlusZ. A cycle without nitro gives no nitro, no capacity
    // and no nitro ability. The human rider starts with its full maximumNitro of 150. In
    // deathmatch there is no flag carrier, so GetFlagCarrier returns -1.
    f.build(riders, game_type::Deathmatch);

    const PlayerRecord& a = f.riders.record(1);
    EXPECT_EQ(a.framesForAcceleration, 1);
    EXPECT_EQ(a.speedDropPerTurn, 1);
    EXPECT_EQ(a.state, PlayerState::Respawning);
    EXPECT_EQ(a.direction, Direction::PlusZ);

    const PlayerRecord& b = f.riders.record(2);
    EXPECT_FALSE(b.hasNitro);
    EXPECT_FALSE(f.riders.GetCanNitro(2));
    EXPECT_EQ(f.riders.GetNitro(2), 0.0f);
    EXPECT_EQ(b.maxNitro, 0.0f);

    EXPECT_TRUE(f.riders.GetCanNitro(3));
    EXPECT_EQ(f.riders.GetNitro(3), 150.0f);
    EXPECT_EQ(f.riders.PNumHumans(), 1);
    EXPECT_TRUE(f.riders.isHuman(3));
    EXPECT_EQ(f.riders.GetFlagCarrier(), -1);
    EXPECT_EQ(f.riders.getName(2), "Bot2");
}

// The profile asks for mesh index 3 while only one cycle is loaded. InitializePlayers must report
// failure for both one and two riders.
TEST(Players, MissingCycleFailsTheLoad) {
    platform::FakeServices fakes;
    PlayersCls players;
    Collection<std::shared_ptr<records::CPlayerInfo>> profiles;
    Collection<std::shared_ptr<records::CCycleInfo>> cycles;
    profiles.add(kelvo::roster::makePlayer({.meshIndex = 3}));
    cycles.add(std::make_shared<records::CCycleInfo>());
    EXPECT_FALSE(players.InitializePlayers(1, profiles, cycles));
    EXPECT_FALSE(players.InitializePlayers(2, profiles, cycles));
}

// Expected values traced: from 0 toward 1 while dying gives 0.15, from 0.9 toward 1 gives 0.925,
// and from 2 toward 1 gives 1.965. A goal equal to the current scale leaves it unchanged.
TEST(Players, ScaleEasesTowardItsGoalWithoutPassingIt) {
    MatchFixture f;
    f.build(bots(1), game_type::Deathmatch);
    struct Case {
        int32_t state;
        float scale, goal, expected;
    } cases[] = {
        {PlayerState::Riding, 2.0f, 2.0f, 2.0f},
        {PlayerState::Dying, 0.0f, 1.0f, 0.15f},
        {PlayerState::Riding, 0.9f, 1.0f, 0.925f},
        {PlayerState::Riding, 2.0f, 1.0f, 1.965f},
    };
    for (const Case& c : cases) {
        f.riders.SetMyState(1, c.state);
        f.riders.SetScale(1, c.scale);
        EXPECT_NEAR(f.riders.CalculateScale(1, c.goal), c.expected, 1e-6) << c.scale << " -> " << c.goal;
        // CalculateScale stores its result, so easing toward the stored scale must return that
        // same scale. This makes the order in which the two sides are evaluated irrelevant.
        EXPECT_EQ(f.riders.getScale(1), f.riders.CalculateScale(1, f.riders.getScale(1)));
    }
}

// The trigger fires on the first step and then every 21 increments, at steps 0, 21 and 42.
// ZeroKeyStack restarts the cycle, so the next check fires again.
TEST(Players, HeldKeyTriggersOnFirstStepAndEveryTwentyFirst) {
    MatchFixture f;
    f.build(bots(1), game_type::Deathmatch);
    std::vector<int> triggers;
    for (int step = 0; step < 50; ++step) {
        if (f.riders.IsKeyStackTrigger(1)) triggers.push_back(step);
        f.riders.IncKeyStack(1);
    }
    EXPECT_EQ(triggers, (std::vector<int>{0, 21, 42}));
    f.riders.ZeroKeyStack(1);
    EXPECT_TRUE(f.riders.IsKeyStackTrigger(1));
}

TEST(Players, SpectatorViewMovesToTheNextRidingRider) {
    MatchFixture f;
    f.build(bots(4), game_type::Deathmatch);
    for (int i = 1; i <= 4; ++i) f.riders.SetMyState(i, PlayerState::Out);

    f.riders.record(1).spectatedPlayer = 2;
    // With everyone Out, the spectated rider stays 2. Once riders are riding, the view steps to
    // the next riding rider after the current one and wraps from the last rider back to the first.
    f.riders.MoveRNDSpectatorView(4, 1);
    EXPECT_EQ(f.riders.GetRNDSpectatorView(1), 2) << "nobody rides: unchanged";

    f.riders.SetMyState(2, PlayerState::Riding);
    f.riders.MoveRNDSpectatorView(4, 1);
    EXPECT_EQ(f.riders.GetRNDSpectatorView(1), 2) << "the only rider is chosen again";

    f.riders.SetMyState(4, PlayerState::Riding);
    f.riders.MoveRNDSpectatorView(4, 1);
    EXPECT_EQ(f.riders.GetRNDSpectatorView(1), 4);
    f.riders.MoveRNDSpectatorView(4, 1);
    EXPECT_EQ(f.riders.GetRNDSpectatorView(1), 2) << "wraps past the last rider";

    f.riders.record(1).killerIndex = 3;
    // Passing true starts the search after killerIndex 3 instead of after the current view, which
    // lands on rider 4.
    f.riders.SetRNDSpectatorView(1, true);
    EXPECT_EQ(f.riders.GetRNDSpectatorView(1), 4) << "the first riding rider after the killer";
}

TEST(Players, CountsAndTeamsAndFocus) {
    MatchFixture f;
    f.build(bots(5, 3), game_type::TeamDeathmatch);
    f.riders.SetMyState(2, PlayerState::Dying);
    f.riders.SetMyState(5, PlayerState::Dying);
    // The argument limits which riders are counted. With riders 2 and 5 dying, counting up to 5
    // finds both, and counting up to 4 finds only rider 2.
    EXPECT_EQ(f.riders.GetNumDying(5), 2);
    EXPECT_EQ(f.riders.GetNumDying(4), 1);
    EXPECT_EQ(f.riders.GetTeamNumMax(5), 3);
    EXPECT_EQ(f.riders.GetTeamNumMax(1), 1);
    EXPECT_EQ(f.riders.PFocusX(1) + f.riders.PFocusY(1) + f.riders.PFocusZ(1), 0.0f);
    EXPECT_EQ(Riders::GetMaxNitro(), 200.0f);
}

TEST(Players, ExplosionNumberLiesInRange) {
    MatchFixture f;
    f.build(bots(1), game_type::Deathmatch);
    for (int k = 0; k < 200; ++k) {
        f.fakes.clock->advance(33);
        // Each draw follows a clock advance, so the 200 draws differ and all must lie within 1 to
        // 6 inclusive.
        f.riders.SetRndExpNum(1, 1, 6);
        EXPECT_GE(f.riders.GetRndExpNum(1), 1);
        EXPECT_LE(f.riders.GetRndExpNum(1), 6);
    }
    // An upper bound of 0 still yields 1.
    f.riders.SetRndExpNum(1, 1, 0);
    EXPECT_EQ(f.riders.GetRndExpNum(1), 1) << "no explosions loaded still gives 1";
}

}  // namespace
}  // namespace kelvo::match::testing
