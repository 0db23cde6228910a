// The match's visual world without a window: a headless match loaded with the arena view as its
// observer, the scenes it describes for the viewports, and what it follows and derives after
// every step (trails, cameras, animations, explosions, death views).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "game/match/GameTypeCodes.h"
#include "game/match/Match.h"
#include "game/match/PlayersCls.h"
#include "game/play/ArenaView.h"
#include "game/play/ChaseCamera.h"
#include "game/play/LogoColourWalk.h"
#include "engine3d/RiderCycle.h"
#include "engine3d/Walls.h"
#include "media/Animation.h"
#include "tests/support/Fakes.h"
#include "PlayFixture.h"
#include "TrailEnd.h"

namespace kelvo::play::playtest {
namespace {

// The window's steps that build the visual world, and nothing else.
struct ArenaHooks final : match::LoadHooks {
    ArenaView& arena;
    match::Match& match;
    const MenuDatum& datum;
    ArenaHooks(ArenaView& a, match::Match& m, const MenuDatum& d) : arena(a), match(m), datum(d) {}
    void run(match::WindowStep step) override {
        using S = match::WindowStep;
        switch (step) {
            case S::Behaviours: arena.createBehaviours(); break;
            case S::PlayerMeshes: ASSERT_TRUE(arena.loadCycleMeshes(*datum.players, *datum.cycleInfo)); break;
            case S::GridMesh: ASSERT_TRUE(arena.createGrid()); break;
            case S::Lights: arena.createLights(); break;
            case S::Animations: match.riders().SetRndExpNumMax(static_cast<int16_t>(arena.loadAnimations())); break;
            case S::PowerUps: arena.createGridPowerUps(); break;
            case S::Flag: arena.createFlag(); break;
            case S::Trails: arena.createTrails(); break;
            case S::ChaseCameras: arena.createChaseCameras(); break;
            default: break;
        }
    }
    std::optional<int32_t> cycleFaces(int32_t rider) override { return arena.cycleFaces(rider); }
};

// A match with the arena view as its observer, stepped as the game window steps it. Its humans
// never steer; at a round's board they press nitro for the next round.
struct HeadlessArena {
    platform::FakeServices fakes;
    MenuDatum datum;
    ArenaView arena;
    match::Match match{&arena};
    std::vector<match::RiderCommand> commands;

    explicit HeadlessArena(int gameType,
                           const std::vector<Rider>& riders = {bot(1, 1), bot(2, 2), bot(3, 1), bot(4, 2)},
                           int32_t gameLimit = 5)
        : datum(makeMenuDatum(riders, gameType, gameLimit)) {
        platform::ensureApplication();
        match::Match::Settings s;
        s.gameType = gameType;
        s.gameLimit = gameLimit;
        arena.attach(match.players(), MatchLook{.gameType = static_cast<uint8_t>(gameType)}, {});
        ArenaHooks hooks(arena, match, datum);
        EXPECT_TRUE(match.load(s, {datum.players.get(), datum.cycleInfo.get()}, hooks));
        commands.resize(static_cast<std::size_t>(match.numHumans()));
        match.step()->begin();
    }
    // One step as the window takes it: the step, the arena view after it, the pass's end.
    // `afterStep` sees the view once it has followed the step, before the pass ends.
    void step(const std::function<void()>& afterStep = {}) {
        const match::Riders& riders = match.riders();
        for (std::size_t k = 0; k < commands.size(); ++k)
            commands[k] = {.nitro = riders.MyState(static_cast<int32_t>(k + 1)) == match::PlayerState::MatchOver};
        match.step()->step({.riders = commands});
        arena.afterStep(*match.step());
        if (afterStep) afterStep();
        match.step()->endOfPass();
    }
    ViewportScene scene(int32_t viewer) const {
        ViewportScene out;
        arena.describeScene(viewer, 320, 240, out);
        return out;
    }
    // How often the object is among the scene's items.
    static long count(const ViewportScene& scene, const engine::Object3D* o) {
        return std::count_if(scene.content.items.begin(), scene.content.items.end(),
                             [&](const engine::SceneItem& i) { return i.object.get() == o; });
    }
};

TEST(ArenaView, EveryRidersCycleAndTrailAreInTheScenesAndTheFlagInCaptureTheFlag) {
    for (int type : {match::game_type::Deathmatch, match::game_type::CaptureTheFlag}) {
        SCOPED_TRACE(type);
        HeadlessArena m(type);
        for (int s = 0; s < 5; ++s) m.step();
        ASSERT_EQ(m.arena.cycles().size(), 4u);
        for (int32_t viewer = 1; viewer <= 4; ++viewer) {
            const ViewportScene scene = m.scene(viewer);
            for (std::size_t k = 0; k < 4; ++k) {
                EXPECT_EQ(HeadlessArena::count(scene, m.arena.cycles()[k].get()), 1) << "cycle " << k + 1;
                EXPECT_EQ(HeadlessArena::count(scene, m.arena.walls()[k].get()), 1) << "trail " << k + 1;
            }
            EXPECT_EQ(scene.content.lightTargets.size(), 4u);
            const bool flag = m.arena.flag() && HeadlessArena::count(scene, m.arena.flag().get()) == 1;
            EXPECT_EQ(flag, type == match::game_type::CaptureTheFlag);
            EXPECT_EQ(scene.content.backdrop.size(), 1u);  // the floor (no surroundings loaded)
        }
    }
}

TEST(ArenaView, AKillLeavesAnExplosionInTheScenes) {
    HeadlessArena m(match::game_type::Deathmatch);
    bool exploded = false;
    for (int s = 0; s < 3000 && !exploded; ++s) {
        m.step();
        exploded = !m.arena.explosions().empty();
    }
    ASSERT_TRUE(exploded) << "no rider died in 3000 steps";
    const ViewportScene scene = m.scene(1);
    for (const auto& e : m.arena.explosions()) EXPECT_EQ(HeadlessArena::count(scene, e.get()), 1);
}

// What a step is, for the chase cameras: while the round plays on each camera's goals follow its
// rider (its heading, its turns, its speed); the step that wins a round, the one that ends the
// game and every step after it leave the goals where they were, for the score boards.
enum class StepKind { PlaysOn, RoundWon, GameEnds, GameOver };

StepKind kindOf(const match::MatchStep& step, bool overBefore) {
    if (overBefore) return StepKind::GameOver;
    bool ends = false, won = false;
    for (const match::MatchEvent& e : step.events()) {
        ends = ends || std::holds_alternative<match::event::GameEnd>(e);
        if (const auto* r = std::get_if<match::event::RoundEnd>(&e))
            won = won || r->outcome == match::RoundOutcome::Won;
    }
    return ends ? StepKind::GameEnds : won ? StepKind::RoundWon : StepKind::PlaysOn;
}

// After every step the view follows the riders by itself: each riding cycle's trail ends just
// ahead of the cycle, and each chase camera takes its rider's goals while the round plays on and
// keeps them otherwise, restarts where the step restarted it, and eases one step toward its goals.
TEST(ArenaView, AfterEveryStepTheTrailsEndAtTheirCyclesAndTheCamerasFollowWhileTheRoundPlaysOn) {
    HeadlessArena m(match::game_type::Deathmatch, {human(1, "Ann"), bot(1), bot(2), bot(3)}, 4);
    const match::Riders& riders = m.match.riders();
    const int32_t n = riders.PNumPlayers();
    const float base = m.arena.settings().eyeElevation;
    struct Row {
        StepKind kind;
        const char* name;
        bool goalsFollow;
        int steps = 0;
        int movingGoals = 0;  // steps where following would have moved a goal: the row bites
    } rows[] = {{StepKind::PlaysOn, "the round plays on", true},
                {StepKind::RoundWon, "a round is won", false},
                {StepKind::GameEnds, "the game ends", false},
                {StepKind::GameOver, "the game is over", false}};
    int trailEnds = 0, restarts = 0;
    using Easer = engine::SphericalValFactory;
    std::vector<Easer> azimuth(static_cast<std::size_t>(n) + 1), elevation(azimuth.size());
    for (int s = 0; s < 20000 && rows[3].steps < 100 && !::testing::Test::HasFailure(); ++s) {
        for (int32_t i = 1; i <= n; ++i) {
            azimuth[static_cast<std::size_t>(i)] = m.arena.cameraAzimuth(i);
            elevation[static_cast<std::size_t>(i)] = m.arena.cameraElevation(i);
        }
        const bool overBefore = m.match.step()->gameFinished();
        m.step([&] {
            const match::MatchStep& step = *m.match.step();
            Row& row = rows[static_cast<int>(kindOf(step, overBefore))];
            ++row.steps;
            match::forEachEvent<match::event::RestartCamera>(step.events(), [&](const match::event::RestartCamera& e) {
                float speed = 8;
                azimuth[static_cast<std::size_t>(e.rider)].initialize(e.azimuthStart, e.azimuthGoal, speed, 0, 1);
                elevation[static_cast<std::size_t>(e.rider)].initialize(e.elevationStart, base, speed, 0, 0);
                ++restarts;
            });
            bool moving = false;
            for (int32_t i = 1; i <= n; ++i) {
                SCOPED_TRACE(std::string(row.name) + ", rider " + std::to_string(i));
                Easer& az = azimuth[static_cast<std::size_t>(i)];
                Easer& el = elevation[static_cast<std::size_t>(i)];
                Easer followAz = az, followEl = el;
                followAz.setGoal(
                    chaseAzimuthGoal(az.getGoal(), riders.PD(i), riders.getLastDirection(i), riders.MyState(i)));
                followEl.setGoalRad(chaseElevationGoal(base, riders.GetSpeed(i)));
                moving = moving || followAz.getGoal() != az.getGoal() || followEl.getGoal() != el.getGoal();
                if (row.goalsFollow) az = followAz, el = followEl;
                az.calculateNextCurrentValue();
                el.calculateNextCurrentValue();
                EXPECT_EQ(m.arena.cameraAzimuth(i).getGoal(), az.getGoal());
                EXPECT_EQ(m.arena.cameraElevation(i).getGoal(), el.getGoal());
                EXPECT_EQ(m.arena.cameraAzimuth(i).getCurrent(), az.getCurrent());
                EXPECT_EQ(m.arena.cameraElevation(i).getCurrent(), el.getCurrent());

                if (riders.MyState(i) != match::PlayerState::Riding) continue;
                expectTrailEndsAtItsCycle(m.arena, riders, i);
                ++trailEnds;
            }
            row.movingGoals += moving;
        });
    }
    for (const Row& row : rows) {
        EXPECT_GT(row.steps, 0) << row.name;
        EXPECT_GT(row.movingGoals, 0) << row.name << ": no step in which following would have moved a goal";
    }
    EXPECT_GT(trailEnds, 200);
    EXPECT_GT(restarts, 0);
}

// A restart carries the step's own random starts and the rider's heading; the arena view sends
// the elevation back to its own base. Goals set in the same step (while the round plays on) hide
// the base, so it is asked of the camera directly.
TEST(ArenaView, ARestartedCameraTurnsFromTheStepsStartsTowardTheHeadingAndTheBaseElevation) {
    HeadlessArena m(match::game_type::Deathmatch);
    const float base = m.arena.settings().eyeElevation;
    m.arena.restartCamera(2, 1.25f, 4.5f, 0.75f);
    float speed = 8;
    engine::SphericalValFactory azimuth, elevation;
    azimuth.initialize(1.25f, 4.5f, speed, 0, 1);
    elevation.initialize(0.75f, base, speed, 0, 0);
    EXPECT_EQ(m.arena.cameraAzimuth(2).getGoal(), 4.5f);
    EXPECT_EQ(m.arena.cameraAzimuth(2).getCurrent(), azimuth.getCurrent());
    EXPECT_EQ(m.arena.cameraElevation(2).getGoal(), base);
    EXPECT_EQ(m.arena.cameraElevation(2).getCurrent(), elevation.getCurrent());
}

// After every step the animations play on: each explosion one frame further, until it finishes
// and leaves the scene; the pickups and, in capture the flag, the flag on their loops; the
// score-board logo turns and walks its colours from the colour the match drew.
TEST(ArenaView, AfterEveryStepTheAnimationsPlayOnAndFinishedExplosionsLeave) {
    int played = 0, ended = 0;  // explosions' frames followed, explosions gone
    for (int type : {match::game_type::Deathmatch, match::game_type::CaptureTheFlag}) {
        SCOPED_TRACE("game type " + std::to_string(type));
        HeadlessArena m(type, {bot(1, 1), bot(2, 2), bot(3, 1), bot(4, 2)}, 1000);
        const auto frameOf = [](const media::PowerUpCImage& p) { return p.sprite()->playback().currentFrame(); };
        ASSERT_FALSE(m.arena.powerUps().empty());
        ASSERT_EQ(m.arena.flag() != nullptr, type == match::game_type::CaptureTheFlag);
        LogoColourWalk logo;
        std::map<const media::Sprite3D*, int32_t> explosions;  // each one's frame after the last step
        for (int s = 0; s < 1500 && !::testing::Test::HasFailure(); ++s) {
            std::vector<int32_t> pickups;
            for (const auto& p : m.arena.powerUps()) pickups.push_back(frameOf(*p));
            const int32_t flag = m.arena.flag() ? frameOf(*m.arena.flag()) : 0;
            float theta, phi, r;
            m.arena.scoreBoardMesh().camera().getCameraPos(theta, phi, r);
            m.step([&] {
                for (std::size_t k = 0; k < pickups.size(); ++k)
                    EXPECT_NE(frameOf(*m.arena.powerUps()[k]), pickups[k]) << "pickup " << k + 1;
                if (m.arena.flag()) EXPECT_NE(frameOf(*m.arena.flag()), flag);
                float theta2, phi2, r2;
                m.arena.scoreBoardMesh().camera().getCameraPos(theta2, phi2, r2);
                EXPECT_NE(theta2, theta);
                logo.step(m.match.step()->logoColour());
                const ScoreBoardMesh& mesh = m.arena.scoreBoardMesh();
                EXPECT_EQ(std::tie(logo.r, logo.g, logo.b), std::make_tuple(mesh.red(), mesh.green(), mesh.blue()));

                std::map<const media::Sprite3D*, int32_t> now;
                for (const auto& e : m.arena.explosions()) {
                    EXPECT_FALSE(e->isFinished());
                    const int32_t frame = e->playback().currentFrame();
                    if (const auto before = explosions.find(e.get()); before != explosions.end()) {
                        EXPECT_EQ(frame, before->second + 1);
                        ++played;
                    }
                    now[e.get()] = frame;
                }
                for (const auto& [sprite, frame] : explosions) ended += !now.contains(sprite);
                explosions = std::move(now);
            });
        }
    }
    EXPECT_GT(played, 100);
    EXPECT_GT(ended, 0) << "no explosion finished";
}

// A rider who is out is watched from where it died, at the scale the step gave its death, until
// it rides again; every death of the match is watched so.
TEST(ArenaView, ARiderWhoIsOutIsWatchedFromWhereItDied) {
    HeadlessArena m(match::game_type::Deathmatch, {human(1, "Ann"), human(2, "Bea"), bot(1), bot(2)}, 1000);
    const match::Riders& riders = m.match.riders();
    std::map<int32_t, match::event::DeathView> deaths;  // each rider's last
    std::map<int32_t, int> watched;                    // steps each rider was watched out
    for (int s = 0; s < 3000 && !::testing::Test::HasFailure(); ++s) {
        m.step([&] {
            using match::event::DeathView;
            match::forEachEvent<DeathView>(m.match.step()->events(), [&](const DeathView& e) { deaths[e.rider] = e; });
            for (int32_t i = 1; i <= riders.PNumPlayers(); ++i) {
                if (riders.MyState(i) != match::PlayerState::Out) continue;
                SCOPED_TRACE("rider " + std::to_string(i));
                ASSERT_TRUE(deaths.contains(i));
                const match::event::DeathView& d = deaths[i];
                const ViewportScene scene = m.scene(i);
                ASSERT_TRUE(scene.options.lightShift.has_value());
                EXPECT_EQ(*scene.options.lightShift, (std::array<int32_t, 2>{d.x, d.z}));
                EXPECT_EQ(scene.view.pixelsPerUnit, d.scaleGoal);
                ++watched[i];
            }
        });
    }
    EXPECT_EQ(watched.size(), 4u) << "riders watched out";
}

}  // namespace
}  // namespace kelvo::play::playtest
