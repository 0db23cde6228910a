// The step's sound cues: which sound each event makes, and where a sound's number is drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "game/match/SoundCues.h"
#include "tests/support/Fakes.h"

namespace kelvo::match {
namespace {

class SoundCuesTest : public ::testing::Test {
protected:
    SoundCuesTest() { cues_.emitInto(&events_, kTypical); }

    // (category, number) of every sound cued so far.
    std::vector<std::pair<SoundCategory, int32_t>> cued() const {
        std::vector<std::pair<SoundCategory, int32_t>> out;
        forEachEvent<event::Sound>(events_.list(),
                                   [&](const event::Sound& e) { out.emplace_back(e.category, e.number); });
        return out;
    }

    // Power-ups with 14 sounds, turns and respawn 2, explosions 3, one in the others.
    static constexpr SoundCounts kTypical{
        .powerUps = 14, .turns = 2, .lowerWalls = 1, .explosions = 3, .nitro = 1, .respawn = 2};

    platform::FakeServices services_;
    MatchEvents events_;
    SoundCues cues_;
};

TEST_F(SoundCuesTest, PowerUpSoundsFollowTheCellKind) {
    const std::pair<int32_t, int32_t> cases[] = {
        {2, 1}, {12, 1}, {3, 2}, {13, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {17, 6}, {8, 7},
        {9, 8}, {10, 9}, {20, 9}, {11, 10}, {21, 10}, {22, 11}, {23, 12}, {24, 13}, {25, 14},
    };
    for (const auto& [kind, number] : cases) {
        events_.clear();
        cues_.PlayPUSound(kind);
        EXPECT_EQ(cued(), (std::vector<std::pair<SoundCategory, int32_t>>{{SoundCategory::PowerUps, number}}))
            << "kind " << kind;
    }
}

TEST_F(SoundCuesTest, RandomSoundsDrawOneNumberEachFromTheirCounts) {
    services_.random->script = {0.0f, 0.99f, 0.6f, 0.1f, 0.2f, 0.9f, 0.0f};
    cues_.PlayLowerWallSound();  // one sound: always 1, but a draw is made
    cues_.playExplosionSound();  // 3 sounds, 0.99 -> 3
    cues_.playNitroSound();
    cues_.PlayRespawnSound(3);   // 0.1, 0.2 -> 1, 1; 0.9 -> 2
    cues_.playTurnSound();       // 0.0 -> 1
    using C = SoundCategory;
    EXPECT_EQ(cued(), (std::vector<std::pair<C, int32_t>>{{C::LowerWalls, 1}, {C::Explosions, 3}, {C::Nitro, 1},
                                                          {C::Respawn, 1}, {C::Respawn, 1}, {C::Respawn, 2},
                                                          {C::Turns, 1}}));
}

TEST_F(SoundCuesTest, TurnSoundsOnlyForRidersNearby) {
    struct Case {
        int32_t speed, dx, dz;
        bool plays;
    } cases[] = {
        {3, 149, 149, true},  {3, 150, 0, false}, {3, 0, 150, false}, {3, -149, 10, true},
        {1, 99, 99, true},    {1, 100, 0, false}, {0, 0, -100, false}, {0, -99, 0, true},
        {2, 99, 0, true},     {2, 100, 0, false},
    };
    for (const Case& c : cases) {
        events_.clear();
        cues_.PlayTurnSound(200, 300, c.speed, 200 + c.dx, 300 + c.dz);
        EXPECT_EQ(cued().size(), c.plays ? 1u : 0u) << "speed " << c.speed << " at " << c.dx << "," << c.dz;
    }
}

// Without counts (no banks loaded) the match is silent and draws nothing, so the course of a
// match without sound is the course it always had; an empty category still draws.
TEST_F(SoundCuesTest, WithoutCountsNothingIsCuedOrDrawnAndAnEmptyCategoryStillDraws) {
    services_.random->script = {0.99f, 0.5f};
    cues_.setCounts(std::nullopt);
    cues_.playExplosionSound();
    cues_.PlayPUSound(2);
    cues_.PlayRespawnSound(2);
    EXPECT_TRUE(events_.list().empty());

    cues_.setCounts(SoundCounts{.explosions = 3});
    cues_.playExplosionSound();  // the first scripted draw: 0.99 -> 3
    cues_.playNitroSound();      // no nitro sounds: 0.5 is still taken
    cues_.playExplosionSound();  // so this one has 0.99 again
    using C = SoundCategory;
    EXPECT_EQ(cued(), (std::vector<std::pair<C, int32_t>>{{C::Explosions, 3}, {C::Nitro, 1}, {C::Explosions, 3}}));
}

}  // namespace
}  // namespace kelvo::match
