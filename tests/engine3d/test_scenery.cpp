/*
 * Tests for a grid solid built from a height function, for the height functions on their own, and
 * for the surroundings that set four such grids around an arena, including how they cull and draw.
 * Grid checks read point records straight from the built solid. Height checks script the random
 * source through FakeServices, so every random draw is known in advance. The drawing check follows
 * a fixed order: reset the marks, place by the identity into Coord2, reset the points, cull,
 * project into Trans, and only then draw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine3d/Math3D.h"
#include "engine3d/Scenery.h"
#include "platform/Color.h"
#include "platform/draw/Picture.h"
#include "tests/support/Fakes.h"
#include "tests/engine3d/DrawWith.h"

using kelvo::engine::testing::drawWith;

namespace {

using namespace kelvo::engine;

// Scans points 1 to pointCount for an exact match on Coord x and z, then returns that point's
// height. Exact float equality is enough because lattice points sit on whole steps of 10. A miss
// records a failure and returns -1, so the test goes on and reports the next mismatch too.
float heightAt(const GridSolid3D& g, float x, float z) {
    const auto& s = *g.solid();
    for (int k = 1; k <= s.pointCount(); ++k) {
        const auto r = s.getPointRecord(k);
        if (r.Coord[0] == x && r.Coord[2] == z) return r.Coord[1];
    }
    ADD_FAILURE() << "no point at " << x << "," << z;
    return -1;
}

// Thirty rows of ten points give 300 points and 29 x 9 = 261 faces. Each face joins a point and
// its neighbour with the same two in the next row, so face 10, {11, 12, 22, 21}, opens row two.
// The last point lies 29 steps of -10 along x and 9 along z.
TEST(GridSolid3D, LatticeNumberingAndFaces) {
    GridSolid3D floor;
    GridSolid3DYFac flat;
    EXPECT_TRUE(floor.initialize(0, -10, 30, 0, -10, 10, 0x808080, flat, std::make_shared<SolidBehavior>()));
    const auto& s = *floor.solid();
    EXPECT_EQ(s.pointCount(), 300);
    EXPECT_EQ(s.GetFaceNum(), 261);
    EXPECT_EQ(s.getPointRecord(300).Coord[0], -290.0f);
    EXPECT_EQ(s.getPointRecord(300).Coord[2], -90.0f);
    EXPECT_EQ(s.getFace(1)->indices(), (std::vector<int32_t>{1, 2, 12, 11}));
    EXPECT_EQ(s.getFace(2)->indices(), (std::vector<int32_t>{2, 3, 13, 12}));
    EXPECT_EQ(s.getFace(10)->indices(), (std::vector<int32_t>{11, 12, 22, 21}));
    EXPECT_TRUE(s.IsConvex());

    GridSolid3D line;
    // A lattice only one point wide has no pairs of rows to join, so it builds no face at all.
    EXPECT_TRUE(line.initialize(0, 10, 1, 0, 10, 5, 0, flat, std::make_shared<SolidBehavior>()));
    EXPECT_EQ(line.GetFaceNum(), 0);

    EXPECT_TRUE(floor.SetColorShift(300, 100, 10));
    // One colour shift per face, row-major with nine faces to a row, so index 14 * 9 + 4 is face
    // (15, 5) counted from one.
    ASSERT_EQ(floor.colorShift().size(), 29u * 9);
    EXPECT_EQ(floor.colorShift()[0], 0.0f);
    EXPECT_NEAR(floor.colorShift()[14 * 9 + 4], 38.0f, 1e-4);  // entry (15, 5)
    EXPECT_FALSE(floor.SetColorShift(10, 100, 10));
}

TEST(HeightFunctions, ZeroLinesOutlinesAndTowers) {
    kelvo::platform::FakeServices fakes;
    fakes.random->script = {0.5f};
    GridSolid3DYFacRandom random;
    // The four probes lie on the lines x = 0, x = -290, z = 0 and z = -90, which form the border
    // of a 300 by 100 arena at step 10. Every one of them must be flat.
    random.initialize(300, 100, 10, 50, 0);
    for (auto [x, z] : {std::pair{0.0f, -50.0f}, {-290.0f, -40.0f}, {-150.0f, 0.0f}, {-150.0f, -90.0f}})
        EXPECT_EQ(random.getY(x, z), 0.0f);
    EXPECT_EQ(random.getY(-150, -50), 25.5f);  // (50 - 0 + 1) x 0.5

    GridSolid3DYFacUBBC outline;
    // The outline is 0 only on the arena's own edge lines. Points beyond the edge, such as (0,
    // -100) and (10, 0), stand at 50, and so does the middle at (-150, -50).
    outline.initialize(300, 100, 10, 50, 0);
    for (auto [x, z, y] : {std::tuple{0.0f, -50.0f, 0.0f}, {-150.0f, -90.0f, 0.0f}, {0.0f, -100.0f, 50.0f},
                           {10.0f, 0.0f, 50.0f}, {-150.0f, -50.0f, 50.0f}})
        EXPECT_EQ(outline.getY(x, z), y) << x << "," << z;

}

TEST(HeightFunctions, TowersStandWhereTheRandomSourcePutsThem) {
    kelvo::platform::FakeServices fakes;
    fakes.random->script = {0.1f, 0.2f, 0.9f};  // every tower over 38..48 by 36..46, 90.9 high
    GridSolid3DYFacTowers towers;
    towers.initialize(-400, 200, 10, 100, 0);
    std::set<float> seen;
    // Heights at (-x, 40) and (x, -40) must match, so the towers mirror through the origin. The
    // sample must also hit both bare ground and a full tower.
    for (int x = 1; x < 380; x += 7) {
        EXPECT_EQ(towers.getY(float(-x), 40), towers.getY(float(x), -40));
        seen.insert(towers.getY(float(x), 40));
    }
    EXPECT_TRUE(seen.count(0.0f));  // where no tower stands
    EXPECT_NEAR(*seen.rbegin(), 90.9f, 1e-4);
}

TEST(Surroundings, DefaultArenaPiecesAndFaceCounts) {
    std::shared_ptr<IStaticEnvironment> kinds[] = {
        std::make_shared<StaticEnvironmentDes>(), std::make_shared<StaticEnvironmentEncloser>(),
        std::make_shared<StaticEnvironmentFlat>(), std::make_shared<StaticEnvironmentFrozen>(),
        std::make_shared<StaticEnvironmentVolcano>()};
    // Every kind, built with the same arguments, has four pieces and 1008 faces. Piece 0 has 480
    // points, and the last point of piece 3 is at (-850, -270).
    for (const auto& env : kinds) {
        env->initialize(300, 100, 10, "", "", std::make_shared<SolidBehavior>(), 5, 50, 150);
        ASSERT_EQ(env->pieces().size(), 4u);
        EXPECT_EQ(env->GetFaceNum(), 1008);
        EXPECT_EQ(env->pieces()[0]->solid()->pointCount(), 480);
        EXPECT_EQ(env->pieces()[3]->solid()->getPointRecord(480).Coord[0], -850.0f);
        EXPECT_EQ(env->pieces()[3]->solid()->getPointRecord(480).Coord[2], -270.0f);
    }
    // Encloser: the arena's edge at 0, everything beyond it at 50.
    const auto& side = *kinds[1]->pieces()[1];
    for (float z = 0; z >= -80; z -= 20) EXPECT_EQ(heightAt(side, 0, z), 0.0f);
    EXPECT_EQ(heightAt(side, 0, -100), 50.0f);
    EXPECT_EQ(heightAt(side, 20, -40), 50.0f);
    // Desert: the inner column at 0, fresh heights each time it is built.
    const auto& desert = *kinds[0]->pieces()[1];
    for (float z = 0; z >= -180; z -= 20) EXPECT_EQ(heightAt(desert, 0, z), 0.0f);
    const float before = heightAt(desert, 40, -40);
    kinds[0]->initialize(300, 100, 10, "", "", std::make_shared<SolidBehavior>(), 5, 50, 150);
    EXPECT_NE(heightAt(*kinds[0]->pieces()[1], 40, -40), before);

    StaticEnvironmentFlat preview;
    // A 10 by 10 arena at step 10 leaves piece 1 without faces, while piece 0 still holds 190
    // points.
    preview.initialize(10, 10, 10, "", "", std::make_shared<SolidBehavior>(), 20, 0, 10);
    EXPECT_EQ(preview.pieces()[1]->GetFaceNum(), 0);
    EXPECT_EQ(preview.pieces()[0]->solid()->pointCount(), 190);
}

TEST(Surroundings, TheChoiceOfNoneDoesNothing) {
    // The base class stands for "no surroundings". Transforming it changes nothing, it reports no
    // faces, a zmax of 0 and a null object list, and getRMinRMax leaves the caller's 3 and 4
    // untouched.
    IStaticEnvironment none;
    none.initialize(300, 100, 10, "", "", std::make_shared<SolidBehavior>(), 5, 50, 150);
    none.transform(Matrix4::identity(), Slot::Coord, Slot::Trans);
    EXPECT_EQ(none.GetFaceNum(), 0);
    EXPECT_EQ(none.zmax(), 0.0f);
    EXPECT_EQ(none.getObjects3D(), nullptr);
    float lo = 3, hi = 4;
    none.getRMinRMax(lo, hi, 0, 0, 0);
    EXPECT_EQ(lo, 3);
    EXPECT_EQ(hi, 4);
}

TEST(Surroundings, CullingAndKeys) {
    StaticEnvironmentVolcano env;
    env.initialize(300, 100, 10, "", "", std::make_shared<SolidBehavior>(), 5, 50, 150);
    // Culled resets the marks before each cull. Without it, marks from the previous call would
    // carry over into the next result.
    env.Culled(false);
    env.cull(-150, 5, -50, false);  // distance only: the near pieces stay
    EXPECT_FALSE(env.isCulled());
    EXPECT_EQ(env.getObjects3D()->size(), 4u);
    env.Culled(false);
    // An eye 5000 units away culls every piece, which empties the object list.
    env.cull(5000, 0, 0, false);
    EXPECT_TRUE(env.isCulled());
    EXPECT_TRUE(env.getObjects3D()->empty());
    env.SetZMax();
    EXPECT_EQ(env.zmax(), 0.0f);  // every piece culled: never below 0
}

TEST(Surroundings, EachDrawsOutlinesInTwiceItsColour) {
    // Which channels of twice the colour, less 1, stay above 0.
    struct Case {
        std::shared_ptr<IStaticEnvironment> env;
        bool red, green, blue;
    } cases[] = {
        {std::make_shared<StaticEnvironmentDes>(), true, true, true},
        {std::make_shared<StaticEnvironmentEncloser>(), false, true, false},
        {std::make_shared<StaticEnvironmentFlat>(), true, true, true},
        {std::make_shared<StaticEnvironmentFrozen>(), false, false, true},
        {std::make_shared<StaticEnvironmentVolcano>(), true, false, false},
    };
    // Looking straight down at the arena's middle from 100 up.
    Matrix4 view, screen, frame;
    // The eye hangs 100 up over the arena's middle at (-150, -50), and the screen shift moves the
    // origin to the centre of the 320 x 240 picture.
    M3Ops::lookAtMatrix(view, 1, -150, 100, -50, -150, 0, -50, 1, 0, 0);
    M3Ops::translationMatrix(screen, 160, 120, 0);
    M3Ops::multiplyMatrix(frame, view, screen);
    for (const auto& c : cases) {
        auto& env = *c.env;
        env.initialize(300, 100, 10, "", "", std::make_shared<SolidBehavior>(), 5, 50, 150);
        env.Culled(false);
        // The placement must be written into Coord2 with fresh point marks before cull reads it
        // and before Coord2 is projected into Trans.
        env.transform(Matrix4::identity(), Slot::Coord, Slot::Coord2);
        env.resetTransformedPoints();
        env.cull(-150, 100, -50, true);
        env.transform(frame, Slot::Coord2, Slot::Trans);

        kelvo::platform::Picture pic(320, 240);
        pic.cls();
        // Odd pen settings go in before the draw, so the three checks after it show that draw
        // leaves the picture's own colour, fill and line style as it found them.
        pic.setForeColor(0x010203);
        pic.setFillStyle(kelvo::platform::vbFSSolid);
        pic.setDrawStyle(kelvo::platform::vbDot);
        int32_t r = -1, g = -1, b = -1;
        // The three -1 channels force no colour, so each environment draws in its own.
        EXPECT_FALSE(env.draw(drawWith(pic, {}, 200, -150, 100, -50, false, true, true, r, g, b)));
        EXPECT_EQ(pic.foreColor(), 0x010203u);
        EXPECT_EQ(pic.fillStyle(), kelvo::platform::vbFSSolid);
        EXPECT_EQ(pic.drawStyle(), kelvo::platform::vbDot);
        // Far lines fade to black; the others show exactly the colour's channels.
        int coloured = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                const uint32_t p = pic.pixel(x, y);
                if (p == 0xFFFFFF) continue;
                const bool red = kelvo::platform::redOf(p) > 0, green = kelvo::platform::greenOf(p) > 0,
                           blue = kelvo::platform::blueOf(p) > 0;
                EXPECT_TRUE((!red || c.red) && (!green || c.green) && (!blue || c.blue)) << std::hex << p;
                // Stops at the first bad pixel so that one wrong colour does not flood the log
                // with thousands of failures.
                if (::testing::Test::HasFailure()) return;
                if (red == c.red && green == c.green && blue == c.blue) ++coloured;
            }
        EXPECT_GT(coloured, 100);
        // The picture's centre is the arena's middle, and the surroundings must leave it blank.
        EXPECT_EQ(pic.pixel(160, 120), 0xFFFFFFu);  // the arena itself is not the surroundings'
    }
}

}  // namespace
