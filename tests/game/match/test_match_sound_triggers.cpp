// Which sound the riders' events play: power-up blocks by kind, the random block's outcomes,
// a human's nitro burst, explosions and bot turns.
#include <gtest/gtest.h>

#include <algorithm>

#include "MatchFixture.h"
#include "game/match/MatchStep.h"

namespace kelvo::match::testing {
namespace {

// The riders' passes cue their sounds into a list of their own here, numbered from these counts.
class SoundTriggers : public ::testing::Test {
protected:
    SoundTriggers() {
        f.players.sounds().emitInto(&cues, SoundCounts{.powerUps = 14, .turns = 2, .lowerWalls = 2, .explosions = 2,
                                                       .nitro = 2, .respawn = 2});
    }

    std::vector<int32_t> playedIn(SoundCategory category) const {
        std::vector<int32_t> out;
        forEachEvent<event::Sound>(cues.list(), [&](const event::Sound& e) {
            if (e.category == category) out.push_back(e.number);
        });
        return out;
    }

    MatchFixture f;
    MatchEvents cues;
};

using enum SoundCategory;

TEST_F(SoundTriggers, BlocksPlayTheirPowerUpSound) {
    f.build(bots(2, 2), game_type::CaptureTheFlag);
    f.clearGrid();
    f.players.grid().placeBlock(20, 10, CellKind::SpeedUp);
    f.players.grid().placeBlock(40, 10, CellKind::NitroOff);
    f.players.grid().placeBlock(60, 10, CellKind::Flag);
    f.ride(1, 18, 13, Direction::PlusX, 5);
    f.riders.record(1).x = 70;
    f.checkCol();
    EXPECT_EQ(playedIn(PowerUps), (std::vector<int32_t>{1, 10, 6}));
}

// A block is entered at its anchor when a rider runs along the block's first row: the anchor
// cell then lies between two block cells. Only speed, flag and nitro on/off blocks have an
// entry there; every block has one at an edge.
TEST_F(SoundTriggers, EnteringAtTheAnchorRunsTheEntryOfSomeKindsOnly) {
    struct Case {
        int16_t kind;
        std::vector<int32_t> atAnEdge, atTheAnchor;
    } cases[] = {
        {CellKind::SpeedUp, {1}, {1}},    {CellKind::SpeedDown, {2}, {2}}, {CellKind::NitroGain, {3}, {}},
        {CellKind::NitroLoss, {4}, {}},   {CellKind::Random, {5}, {}},     {CellKind::Flag, {6}, {6}},
        {CellKind::ScoreGain, {7}, {}},   {CellKind::ScoreLoss, {8}, {}},  {CellKind::NitroOn, {9}, {9}},
        {CellKind::NitroOff, {10}, {10}},
    };
    f.build(bots(1), game_type::Deathmatch);
    f.fakes.random->script = {static_cast<float>(0.5 / 21.0)};  // the random block's plain outcome
    for (const Case& c : cases)
        for (const bool atTheAnchor : {false, true}) {
            f.clearGrid();
            f.players.grid().placeBlock(20, 10, c.kind);
            const int32_t row = atTheAnchor ? 10 : 13;
            f.ride(1, 18, row, Direction::PlusX, 5);
            f.riders.record(1).insideBlock = false;
            f.riders.record(1).nitroEnabled = false;
            f.riders.record(1).x = 30;
            cues.clear();
            f.checkCol();
            ASSERT_EQ(f.riders.MyState(1), PlayerState::Riding);
            EXPECT_EQ(playedIn(PowerUps), atTheAnchor ? c.atTheAnchor : c.atAnEdge)
                << "kind " << c.kind << (atTheAnchor ? " at the anchor" : " at an edge");
        }
}

// While a step lives, its sounds go into its events, numbered from the counts it was given;
// without counts the step is silent.
TEST_F(SoundTriggers, AStepCuesItsSoundsIntoItsEventsFromItsCounts) {
    f.build(bots(2, 2), game_type::CaptureTheFlag);
    for (const bool withCounts : {true, false}) {
        f.clearGrid();
        f.players.grid().placeBlock(20, 10, CellKind::SpeedUp);
        f.ride(1, 18, 13, Direction::PlusX, 5);
        f.riders.record(1).x = 30;
        f.ride(2, 285, 60, Direction::PlusX, 3);
        f.riders.record(2).x = 295;  // off the floor
        MatchStep::Settings settings{.gameType = f.gameType};
        if (withCounts) settings.sounds = SoundCounts{.powerUps = 14, .explosions = 1};
        MatchStep step(f.players, f.sentences, settings);
        f.checkCol();
        std::vector<std::pair<SoundCategory, int32_t>> sounds;
        forEachEvent<event::Sound>(step.events(), [&](const event::Sound& e) { sounds.emplace_back(e.category, e.number); });
        std::sort(sounds.begin(), sounds.end());  // the riders' order is shuffled
        if (withCounts)
            EXPECT_EQ(sounds, (std::vector<std::pair<SoundCategory, int32_t>>{{PowerUps, 1}, {Explosions, 1}}));
        else
            EXPECT_TRUE(sounds.empty());
        EXPECT_TRUE(cues.list().empty()) << "the step's events, not the list before it";
    }
}

TEST_F(SoundTriggers, SuperOutcomesOfTheRandomBlockPlayTheirOwnSounds) {
    f.build(bots(1), game_type::Deathmatch);
    f.clearGrid();
    f.players.grid().placeBlock(20, 10, CellKind::Random);
    f.fakes.random->script = {static_cast<float>(10.5 / 21.0)};  // MegaGain
    f.ride(1, 18, 13, Direction::PlusX, 5);
    f.riders.record(1).x = 23;
    f.checkCol();
    EXPECT_EQ(playedIn(PowerUps), std::vector<int32_t>{14});
}

TEST_F(SoundTriggers, NitroSoundOncePerHumanBurstAndExplosionsOnDeath) {
    std::vector<RiderSpec> riders = bots(1);
    riders[0].human = true;
    f.build(riders, game_type::Deathmatch);
    f.clearGrid();
    f.ride(1, 10, 45, Direction::PlusX, 1);
    for (int step = 0; step < 3; ++step) {
        f.riders.setAttemptToSetNitro(1);
        f.move();
    }
    f.riders.SetIsNitro(1, false);
    f.move();
    f.riders.setAttemptToSetNitro(1);
    f.move();
    EXPECT_EQ(playedIn(Nitro).size(), 2u);

    f.ride(1, 285, 45, Direction::PlusX, 10);
    f.riders.record(1).x = 295;
    f.checkCol();
    EXPECT_EQ(playedIn(Explosions).size(), 1u);
}

TEST_F(SoundTriggers, TurningBotPlaysATurnSound) {
    f.build(bots(2), game_type::Deathmatch);
    f.clearGrid();
    f.ride(1, 100, 45, Direction::PlusZ, 1);  // chases rider 2, far along +x
    f.ride(2, 250, 45, Direction::PlusX, 1);
    f.riders.record(2).isHuman = true;
    f.move();
    ASSERT_EQ(f.turned, std::vector<int32_t>{1});
    EXPECT_EQ(playedIn(Turns).size(), 1u);
}

}  // namespace
}  // namespace kelvo::match::testing
