// Split-screen layout, the viewport projection, the arena lights and the chase camera's goals.
#include <gtest/gtest.h>

#include <cmath>

#include "engine3d/Math3D.h"
#include "game/match/PlayerRecord.h"
#include "game/play/ChaseCamera.h"
#include "game/play/Viewports.h"
#include "../match/MatchFixture.h"

using namespace kelvo;
using namespace kelvo::play;

// With 800 x 600, two humans get stacked full-width halves, three or four get quadrants (three
// leave the bottom right empty), and 0 or 5 give no layout.
TEST(ViewportLayout, OneToFourHumansAndNoOther) {
    using R = ViewportRect;
    struct Case {
        int humans;
        std::vector<R> expected;
    };
    const std::vector<Case> cases = {
        {1, {R{0, 0, 800, 600}}},
        {2, {R{0, 0, 800, 300}, R{0, 300, 800, 300}}},
        {3, {R{0, 0, 400, 300}, R{400, 0, 400, 300}, R{0, 300, 400, 300}}},
        {4, {R{0, 0, 400, 300}, R{400, 0, 400, 300}, R{0, 300, 400, 300}, R{400, 300, 400, 300}}},
        {0, {}},
        {5, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(viewportLayout(c.humans, 800, 600), c.expected) << c.humans << " humans";
}

// Halves are not rounded: 801 / 2 = 400.5 and 601 / 2 = 300.5.
TEST(ViewportLayout, OddSizesGiveFractionalHalves) {
    const auto layout = viewportLayout(4, 801, 601);
    ASSERT_EQ(layout.size(), 4u);
    EXPECT_DOUBLE_EQ(layout[1].left, 400.5);
    EXPECT_DOUBLE_EQ(layout[3].top, 300.5);
    EXPECT_DOUBLE_EQ(layout[3].width, 400.5);
}

TEST(ViewportProjection, FocusLandsCentredBelowTheMiddle) {
    for (const float azimuth : {0.0f, 1.0f, 3.0f}) {
        // The focus (5, 0, -7) must land at x = 320, the middle of 640, and y = 240 + 480 / 3.5,
        // about 377.14, whatever the azimuth.
        const Matrix4 m = createProjectionMatrix(azimuth, 0.3f, 40, 25, 5, 0, -7, 640, 480);
        float focus[4] = {5, 0, -7, 1}, out[4];
        engine::M3Ops::transformPoint(focus, m, out);
        EXPECT_NEAR(out[0], 320.0f, 1e-3f) << azimuth;
        EXPECT_NEAR(out[1], 240.0f + 480.0f / 3.5f, 1e-3f) << azimuth;
    }
    // Up in the scene is up on the screen.
    const Matrix4 m = createProjectionMatrix(0, 0.3f, 40, 25, 0, 0, 0, 640, 480);
    float above[4] = {0, 1, 0, 1}, out[4];
    engine::M3Ops::transformPoint(above, m, out);
    EXPECT_LT(out[1], 240.0f + 480.0f / 3.5f);
}

TEST(ArenaLights, TenWhiteLightsAndOnePerBlockWithEnhancedLights) {
    match::testing::MatchFixture f;
    f.build(match::testing::bots(2), 3);  // capture the flag: the flag's block has a light too
    // The plain set has ten lights, the first at (-290, 3, -90) and the fifth at x -145, z -45;
    // each light's channels sum to 600.
    const engine::LightList plain = createLightSources(300, 100, 10, false, f.players.arena());
    ASSERT_EQ(plain.size(), 10u);
    EXPECT_EQ(plain[0]->X, -290.0f);
    EXPECT_EQ(plain[0]->Y, 3.0f);
    EXPECT_EQ(plain[0]->z, -90.0f);
    EXPECT_EQ(plain[4]->X, -145.0f);
    EXPECT_EQ(plain[4]->z, -45.0f);
    EXPECT_EQ(plain[9]->Y, 0.0f);
    for (const auto& l : plain) EXPECT_EQ(l->Ir + l->Ig + l->Ib, 600.0f);

    int anchors = 0, flagAnchors = 0;
    std::vector<std::array<float, 3>> expected;
    // The scan runs i outer and j inner, so the expected anchor lights are in that order; a cell
    // (10, 20) gives a light at (-13, 1, -23).
    for (int32_t i = 0; i <= 290; ++i)
        for (int32_t j = 0; j <= 90; ++j) {
            int16_t kind = 0, owner = 0;
            f.players.arena().GetColInfo(i, j, kind, owner);
            if (owner != -999 || kind < 12) continue;
            ++anchors;
            // Kind 17 is counted as the flag's block, and exactly one is required.
            if (kind == 17) ++flagAnchors;
            expected.push_back({float(-i - 3), 1, float(-j - 3)});
        }
    ASSERT_GT(anchors, 0);
    ASSERT_EQ(flagAnchors, 1);
    const engine::LightList enhanced = createLightSources(300, 100, 10, true, f.players.arena());
    // The enhanced set starts with the same ten lights, then has one light per anchor in scan
    // order, each with channels summing to 100.
    ASSERT_EQ(enhanced.size(), 10u + anchors);
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(enhanced[10 + k]->X, expected[k][0]);
        EXPECT_EQ(enhanced[10 + k]->Y, expected[k][1]);
        EXPECT_EQ(enhanced[10 + k]->z, expected[k][2]);
        EXPECT_EQ(enhanced[10 + k]->Ir + enhanced[10 + k]->Ig + enhanced[10 + k]->Ib, 100.0f);
    }
}

TEST(ArenaLights, AnchorColoursByKind) {
    struct Case { int kind; int16_t r, g, b; };
    // Kinds 12, 14, 18 and 20 give red 100, kinds 16 and 17 give green, and kinds 13 and 21 give
    // blue.
    for (const Case c : {Case{12, 100, 0, 0}, Case{14, 100, 0, 0}, Case{18, 100, 0, 0}, Case{20, 100, 0, 0},
                         Case{16, 0, 100, 0}, Case{17, 0, 100, 0}, Case{13, 0, 0, 100}, Case{21, 0, 0, 100}}) {
        int16_t r, g, b;
        anchorLightColour(c.kind, r, g, b);
        const std::array<int16_t, 3> got{r, g, b}, want{c.r, c.g, c.b};
        EXPECT_EQ(got, want) << c.kind;
    }
}

TEST(ChaseCamera, AzimuthGoalTurnsAQuarterPerTurnAndNeverWraps) {
    using namespace match::PlayerState;
    // Pi / 2 as a float, one quarter turn.
    const float q = 1.5707964f;
    struct Case { float goal; uint8_t d, last; int32_t state; float expected; };
    // While dying or out the goal grows by 2 pi / 300, about 0.020944, each step, so 300 steps
    // make one full circle.
    const Case cases[] = {
        {10, 1, 2, Riding, 10 + q},  // d below last
        {10, 2, 1, Riding, 10 - q},  // d above last
        {10, 4, 1, Riding, 10 + q},  // +z to -x
        {10, 1, 4, Riding, 10 - q},  // -x to +z
        {10, 3, 2, Entering, 10},    // a turn while not riding leaves it
        {10, 2, 2, Riding, 10},      // no turn
        {10, 3, 0, Riding, -q},      // no last direction: the absolute angle
        {10, 2, 2, Dying, 10 + 0.02094395102393193f},
        {10, 2, 2, Out, 10 + 0.02094395102393193f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(chaseAzimuthGoal(c.goal, c.d, c.last, c.state), c.expected)
            << int(c.d) << " after " << int(c.last) << " in state " << c.state;
    // Two turns from +x: first to +z (+pi/2), then to -x (+pi/2): pi above, unwrapped.
    float goal = 6.0f;
    // 1 after 2 adds q and 4 after 1 adds q, so 6 becomes 6 + pi, with no wrap to the range of a
    // single turn.
    goal = chaseAzimuthGoal(goal, 1, 2, Riding);
    goal = chaseAzimuthGoal(goal, 4, 1, Riding);
    EXPECT_NEAR(goal, 6.0f + 2 * q, 1e-5f);
    // 300 steps out circle the death place once.
    float orbit = 0;
    for (int s = 0; s < 300; ++s) orbit = chaseAzimuthGoal(orbit, 2, 2, Out);
    EXPECT_NEAR(orbit, 2 * 3.14159265f, 1e-3f);
}

// Arguments 2 and 0 double the base elevation and 3 keeps it; headings 1 to 4 are -pi/2, 0, pi/2
// and pi, and 7 gives 0.
TEST(ChaseCamera, ElevationRisesForSlowCyclesAndHeadingsTurnTheModel) {
    const float base = float(3.14159265358979 / 11);
    EXPECT_FLOAT_EQ(chaseElevationGoal(base, 2), 2 * base);
    EXPECT_FLOAT_EQ(chaseElevationGoal(base, 0), 2 * base);
    EXPECT_FLOAT_EQ(chaseElevationGoal(base, 3), base);
    EXPECT_EQ(cycleHeading(1), -1.5707964f);
    EXPECT_EQ(cycleHeading(2), 0.0f);
    EXPECT_EQ(cycleHeading(3), 1.5707964f);
    EXPECT_EQ(cycleHeading(4), 3.1415927f);
    EXPECT_EQ(cycleHeading(7), 0.0f);
}
