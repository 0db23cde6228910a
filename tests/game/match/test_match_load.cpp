// The one load of a match, as the window and the headless match run it: the window's steps in
// their places among the match's, failures reported and stopping the load.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "game/match/Match.h"

namespace kelvo::match::testing {
namespace {

// Writes down everything the load asks, in order.
struct RecordingHooks final : LoadHooks {
    std::vector<std::string> trace;
    std::vector<std::string> failures;
    void label(const std::string& text) override { trace.push_back(text); }
    void run(WindowStep step) override { trace.push_back("window " + std::to_string(static_cast<int>(step))); }
    void report(bool ok, const std::string& failure) override {
        if (!ok) failures.push_back(failure);
    }
    std::optional<SoundCounts> loadSounds() override {
        ++soundCalls;
        soundAsked = trace.size();
        return SoundCounts{1, 2, 3, 4, 5, 6};
    }
    int soundCalls = 0;
    std::size_t soundAsked = 0;  // the trace's length when the sounds were asked for
    std::optional<int32_t> cycleFaces(int32_t rider) override {
        trace.push_back("faces " + std::to_string(rider));
        return 40 * rider;
    }
};

std::string window(WindowStep step) { return "window " + std::to_string(static_cast<int>(step)); }

// The index of `entry` in the trace (the size when missing).
std::size_t at(const std::vector<std::string>& trace, const std::string& entry) {
    return static_cast<std::size_t>(std::find(trace.begin(), trace.end(), entry) - trace.begin());
}

struct Loaded {
    platform::FakeServices fakes;
    Collection<std::shared_ptr<records::CPlayerInfo>> profiles;
    Collection<std::shared_ptr<records::CCycleInfo>> cycles;
    Match match;
    RecordingHooks hooks;

    bool load(int gameType, int32_t increment = 10) {
        platform::ensureApplication();
        std::vector<RiderSpec> riders = bots(3);
        riders[0].human = true;
        kelvo::roster::addRidersWithOwnCycles(riders, profiles, cycles);
        Match::Settings s;
        s.gameType = gameType;
        s.increment = increment;
        return match.load(s, {&profiles, &cycles}, hooks);
    }
};

TEST(MatchLoad, RunsTheWindowsStepsInTheirPlacesAmongTheMatchsOwn) {
    for (int type : {game_type::Deathmatch, game_type::CaptureTheFlag}) {
        SCOPED_TRACE(type);
        Loaded m;
        ASSERT_TRUE(m.load(type));
        const auto& t = m.hooks.trace;
        EXPECT_TRUE(m.hooks.failures.empty());

        // Every window step follows its own label at once.
        for (const auto& [text, step] :
             {std::pair{"Flagging rendering engine that players have been initialized", WindowStep::PlayersReady},
              std::pair{"Loading meshes", WindowStep::PlayerMeshes},
              std::pair{"Creating Memory Buffers for Display", WindowStep::DisplayBuffers},
              std::pair{"Initializing Cycle and Cycle Wall", WindowStep::Trails},
              std::pair{"Creating Announcement System", WindowStep::Announcements}})
            EXPECT_EQ(at(t, window(step)), at(t, text) + 1) << text;
        EXPECT_EQ(at(t, window(WindowStep::Flag)) < t.size(), type == game_type::CaptureTheFlag);

        // The riders come from the roster before anything is shown of them.
        EXPECT_EQ(m.match.numPlayers(), 3);
        EXPECT_EQ(m.match.numHumans(), 1);
        EXPECT_EQ(m.match.riders().getName(2), "Bot2");

        // The sounds are asked for once, at their own step; the counts are kept.
        EXPECT_EQ(m.hooks.soundCalls, 1);
        EXPECT_EQ(m.hooks.soundAsked, at(t, "Initializing Orbrin. Tonek2") + 1);
        ASSERT_TRUE(m.match.settings().sounds.has_value());
        EXPECT_EQ(m.match.settings().sounds->respawn, 6);

        // Each rider's faces are asked once the window has made the trails, and reach the step.
        for (int32_t i = 1; i <= 3; ++i) {
            EXPECT_GT(at(t, "faces " + std::to_string(i)), at(t, window(WindowStep::Trails)));
            EXPECT_EQ(m.match.riders().GetFrameCountMax(i), 40 * i);
        }
        EXPECT_EQ(t.back(), "Creating Stringanizer");
        ASSERT_NE(m.match.step(), nullptr);
    }
}

TEST(MatchLoad, AFailedStepIsReportedAndEndsTheLoad) {
    Loaded m;
    EXPECT_FALSE(m.load(game_type::Deathmatch, 0));  // no grid of 0-cell cells
    EXPECT_EQ(m.hooks.failures, std::vector<std::string>{"Creating Collision Matrix."});
    EXPECT_EQ(m.hooks.trace.back(), "Creating Collision Matrix");
    EXPECT_EQ(m.hooks.soundCalls, 0);
}

}  // namespace
}  // namespace kelvo::match::testing
