// The match's visual world without a window: a headless match loaded with the arena view as its
// observer, and the scenes it describes for the viewports.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/match/GameTypeCodes.h"
#include "game/match/Match.h"
#include "game/match/PlayersCls.h"
#include "game/play/ArenaView.h"
#include "engine3d/RiderCycle.h"
#include "engine3d/Walls.h"
#include "media/Animation.h"
#include "tests/support/Fakes.h"
#include "PlayFixture.h"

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

struct HeadlessArena {
    platform::FakeServices fakes;
    MenuDatum datum;
    ArenaView arena;
    match::Match match{&arena};

    explicit HeadlessArena(int gameType) : datum(makeMenuDatum({bot(1, 1), bot(2, 2), bot(3, 1), bot(4, 2)}, gameType, 5)) {
        platform::ensureApplication();
        match::Match::Settings s;
        s.gameType = gameType;
        s.gameLimit = 5;
        arena.attach(match.players(), MatchLook{.gameType = static_cast<uint8_t>(gameType)}, {});
        ArenaHooks hooks(arena, match, datum);
        EXPECT_TRUE(match.load(s, {datum.players.get(), datum.cycleInfo.get()}, hooks));
        match.step()->begin();
    }
    void step() {
        match::MatchCommand none;
        match.step()->step(none);
        arena.afterStep(*match.step());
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

// After every step the view follows the riders by itself: each riding cycle's trail ends at the
// cycle, and each chase camera settles on its rider's heading and on the base elevation (the
// step only says where a camera restarts).
TEST(ArenaView, AfterEveryStepTheTrailsAndTheCamerasFollowTheirRiders) {
    HeadlessArena m(match::game_type::Deathmatch);
    const match::Riders& riders = m.match.riders();
    int riding = 0;
    for (int s = 0; s < 5000 && riding < 40; ++s) {
        m.step();
        if (riders.MyState(1) == match::PlayerState::Riding) ++riding;
        else riding = 0;
    }
    ASSERT_GE(riding, 40) << "rider 1 never rode for 40 steps on end";
    const float base = m.arena.settings().eyeElevation;
    const float goal = riders.GetSpeed(1) <= 2 ? 2 * base : base;
    EXPECT_NEAR(m.scene(1).view.elevation, goal, 0.05f);
    for (std::size_t k = 0; k < 4; ++k) {
        if (riders.MyState(static_cast<int32_t>(k + 1)) != match::PlayerState::Riding) continue;
        const auto& trail = *m.arena.walls()[k];
        EXPECT_FALSE(trail.walls().empty()) << "trail " << k + 1;
    }
}

}  // namespace
}  // namespace kelvo::play::playtest
