/*
 * Tests for wall segments: a segment grows one wall at a time while its end floats, starts a new
 * wall at each fixed point or after twenty units, and reports only walls that can be seen. Further
 * tests check each wall's light coefficients, its distance range from a viewpoint, its queue of
 * tints, its drawing, and WallShifter's offsets.
 */
#include <gtest/gtest.h>

#include "engine3d/Walls.h"
#include "platform/Color.h"
#include "platform/Error.h"
#include "platform/draw/Picture.h"
#include "tests/engine3d/DrawWith.h"

using kelvo::engine::testing::drawWith;

namespace {

using namespace kelvo::engine;

// Every segment here is red, 0.5 high and solid, and starts at (x, z).
std::shared_ptr<WallSegment> segmentAt(float x, float z) {
    auto s = std::make_shared<WallSegment>();
    s->initialize(kelvo::platform::rgb(255, 0, 0), 0.5f, x, z, std::make_shared<SolidBehavior>());
    return s;
}

std::vector<float> lengths(const WallSegment& s) {
    std::vector<float> out;
    for (const auto& w : s.walls()) out.push_back(w->getWallLength());
    return out;
}

TEST(WallSegment, GrowsAndSplitsAtTwentyUnitsAndAtTurns) {
    auto s = segmentAt(0, 0);
    ASSERT_EQ(s->walls().size(), 1u);
    EXPECT_TRUE(s->getVisibleWallSegments().empty());  // length 0, end not set

    // A floating end stretches the current wall; at nineteen units it is still a single wall.
    for (int x = 1; x <= 19; ++x) s->setFloatingSegment(float(x), 0);
    EXPECT_EQ(lengths(*s), (std::vector<float>{19}));
    s->setFloatingSegment(20, 0);
    // Reaching twenty units fixes that wall and opens a zero-length wall at the same point.
    EXPECT_EQ(lengths(*s), (std::vector<float>{20, 0}));
    EXPECT_EQ(s->currentWall()->pointRecord(1).Coord[0], 20.0f);  // starts where the last ended

    s->setFloatingSegment(23, 0);
    s->addFixedSegment(23, 0);  // a turn after 3 units
    s->addFixedSegment(23, 0);  // a second turn at the same point
    // Each fixed point closes the current wall and starts another, even at the same spot, so two
    // turns at 23 leave two zero-length walls.
    EXPECT_EQ(lengths(*s), (std::vector<float>{20, 3, 0, 0}));
    for (const auto& w : s->walls()) w->setIsCulled(false);
    // Only the 20 and 3 walls are visible: zero-length walls never are, even when not culled.
    EXPECT_EQ(s->getVisibleWallSegments().size(), 2u);

    s->lowerWallHeight(0.3f);
    // Lowering takes the amount off each wall: 0.5 − 0.3 = 0.2.
    EXPECT_FLOAT_EQ(s->walls()[0]->getWallHeight(), 0.2f);
    s->lowerWallHeight(5);
    // A drop larger than the height stops at 0, and walls with no height are not visible.
    EXPECT_EQ(s->walls()[1]->getWallHeight(), 0.0f);
    EXPECT_TRUE(s->getVisibleWallSegments().empty());
    s->resetHeight();
    EXPECT_EQ(s->walls()[1]->getWallHeight(), 0.5f);

    s->deleteWall();
    s->setInitialPoint(5, 5);
    // After deleteWall, setInitialPoint starts the segment over with one wall.
    EXPECT_EQ(s->walls().size(), 1u);
}

TEST(WallSegment, HasNoSingleDepthKey) {
    auto s = segmentAt(0, 0);
    s->SetZMax();
    try {
        s->zmax();
        ADD_FAILURE();
    } catch (const kelvo::Error& e) {
        // zmax refuses with error 1 and points the caller to getVisibleWallSegments, because the
        // walls of a segment are sorted one by one.
        EXPECT_EQ(e.number(), 1);
        EXPECT_NE(std::string(e.what()).find("Call getVisibleWallSegments"), std::string::npos);
    }
}

TEST(Wall, ColourTintsAndLightRanges) {
    auto s = segmentAt(0, 0);
    s->addFixedSegment(0, 8);  // wall 1 from (0, 0) to (0, 8)
    s->setFloatingSegment(0, 10);
    s->addFixedSegment(0, 10);
    s->addFixedSegment(0, 10);  // wall 3: end set, length 0
    const auto& wall = s->walls()[0];
    const auto& face = wall->coefficients();
    // A pure red wall gets a red ambient coefficient of 1 and a green diffuse coefficient of 0.
    EXPECT_EQ(face.AmbientKr, 1.0f);
    EXPECT_EQ(face.DiffuseKg, 0.0f);
    EXPECT_EQ(face.SpecularK, 0.1f);
    EXPECT_EQ(face.SpecularN, 30.0f);

    for (const auto& w : s->walls()) w->Culled(false);
    float lo, hi;
    s->getRMinRMax(lo, hi, 0, 0, -4);
    // From (0, 0, −4), the nearest point is the start (0, 0, 0), 4 away; the farthest is the top
    // of the end at (0, 0.5, 10), √(14² + 0.5²) away.
    EXPECT_FLOAT_EQ(lo, 4);
    EXPECT_FLOAT_EQ(hi, std::sqrt(14.0f * 14 + 0.25f));

    auto first = std::make_shared<VisualTransformer>(), second = std::make_shared<VisualTransformer>();
    first->initialize(1, 1, 0, 0);
    second->initialize(2, 2, 0, 0);
    s->enQueueVisualTransformer(first);
    s->enQueueVisualTransformer(second);
    EXPECT_EQ(s->getQueueVisualTransformerContents(), (TintQueue{first, second}));
    s->deQueueVisualTransformer();
    // The tints form a queue: deQueue removes the first one queued.
    EXPECT_EQ(s->getQueueVisualTransformerContents(), (TintQueue{second}));

    // A wall of length 0 draws nothing and leaves the picture as it was, tint or not.
    kelvo::platform::Picture pic(10, 10);
    pic.setForeColor(0x111111);
    pic.setFillStyle(kelvo::platform::vbCross);
    int32_t r = 255, g = 255, b = 255;
    s->walls()[2]->draw(drawWith(pic, {}, 200, 0, 0, 0, false, false, false, r, g, b));
    EXPECT_EQ(pic.foreColor(), 0x111111u);
    EXPECT_EQ(pic.fillStyle(), kelvo::platform::vbCross);
}

TEST(Wall, DrawsItsOwnColourWhateverIsForced) {
    auto s = segmentAt(0, 0);
    s->setFloatingSegment(10, 0);
    const auto& wall = s->walls()[0];
    // Both cull flags are cleared so that draw does not skip the wall.
    wall->Culled(false);
    wall->setIsCulled(false);
    // View the wall face-on from +z: screen x = 10 x + 5, y = 40 - 60 y.
    Matrix4 toScreen = Matrix4::identity();
    toScreen(1, 1) = 2;
    toScreen(2, 2) = -60;
    toScreen(4, 1) = 5;
    toScreen(4, 2) = 40;
    wall->transform(toScreen, Slot::Coord, Slot::Trans);
    kelvo::platform::Picture pic(40, 50);
    pic.setFillStyle(kelvo::platform::vbFSSolid);
    int32_t r = 0, g = 255, b = 0;
    wall->draw(drawWith(pic, {}, 200, 0, 0, 0, false, false, false, r, g, b));
    // The wall is drawn red although green was forced, since the forced colour is not used for
    // walls.
    const uint32_t c = pic.pixel(15, 30);
    EXPECT_GT(kelvo::platform::redOf(c), 0);
    EXPECT_EQ(kelvo::platform::greenOf(c), 0);
}

TEST(WallShifter, PullsOneAndATenthAheadWhileMoving) {
    EXPECT_EQ(WallShifter::shiftX(2, 0, 5), 5.0f);
    // A nonzero speed moves the point 1.1 whatever the speed, and direction codes 2 and 4 add and
    // subtract it.
    EXPECT_EQ(WallShifter::shiftX(2, 0.5f, 5), 6.1f);
    EXPECT_EQ(WallShifter::shiftX(4, 0.5f, 5), 3.9f);
    // Direction 1 leaves x as it is.
    EXPECT_EQ(WallShifter::shiftX(1, 0.5f, 5), 5.0f);
    EXPECT_EQ(WallShifter::shiftY(3, 1, 5), 3.9f);
    EXPECT_EQ(WallShifter::shiftY(1, 1, 5), 6.1f);
}

}  // namespace
