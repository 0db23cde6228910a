/*
 * Checks two marker drawings of the engine: a death grid laid out between given bounds and seen
 * from an eye that turns, and three axes drawn from the origin. Each test draws into a Picture,
 * then counts pixels of one colour or reads transformed points back. FakeServices records message
 * boxes, and in the grid test none may appear.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine3d/Markers.h"
#include "platform/Color.h"
#include "platform/Picture.h"
#include "tests/support/Fakes.h"

using namespace kelvo;
using namespace kelvo::engine;

namespace {

// Compares each pixel's packed colour exactly, so a colour that is off by one channel step is not
// counted.
int countPixels(const platform::Picture& pic, uint32_t colour) {
    int n = 0;
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) n += pic.pixel(x, y) == colour;
    return n;
}

TEST(DeathGrid, LaysOutItsPointsAndDrawsBlackCellsWithGreyOutlines) {
    DeathGrid grid;
    grid.SetPersBounds(-2, 1, 5, -3, 1.5f, 4);
    EXPECT_FLOAT_EQ(grid.point(4, 3).Coord[0], 2);
    EXPECT_FLOAT_EQ(grid.point(4, 3).Coord[2], 1.5f);
    EXPECT_FLOAT_EQ(grid.point(4, 3).Coord[1], 0);

    platform::FakeServices fakes;
    platform::Picture pic(200, 150);
    pic.setBackColor(platform::rgb(255, 255, 255));
    pic.cls();
    pic.setForeColor(platform::rgb(1, 2, 3));
    grid.SetPersEye(10, 0.8f, 0.3f, 0, 0, 0);
    grid.DrawDeath(pic, 40, 100, 75);
    // Grey cell outlines and black cells must each cover more than 100 pixels of the white
    // picture.
    EXPECT_GT(countPixels(pic, platform::rgb(100, 100, 100)), 100);
    EXPECT_GT(countPixels(pic, 0), 100);
    EXPECT_EQ(pic.foreColor(), platform::rgb(1, 2, 3)) << "the picture's colours are restored";
    EXPECT_TRUE(fakes.messageBox->calls.empty());
}

TEST(DeathGrid, TheEyeTurnsAndStartsAgainAfterAFullTurn) {
    DeathGrid grid;
    grid.SetPersBounds(0, 1, 2, 0, 1, 2);
    // Theta starts just under a full turn; one turn step raises it by 0.01 to 6.285, past a full
    // turn, and the next DrawDeath sets it back to 0.
    grid.SetPersEye(5, 0.5f, 6.275f, 0, 0, 0);
    grid.rotateDeathGrid();
    EXPECT_NEAR(grid.eyeTheta(), 6.285f, 1e-4);
    platform::FakeServices fakes;
    platform::Picture pic(50, 50);
    grid.DrawDeath(pic, 10, 25, 25);
    EXPECT_EQ(grid.eyeTheta(), 0.0f);
}

TEST(AxesXYZ, DrawsThreeLabelledAxesFromTheOrigin) {
    platform::FakeServices fakes;
    platform::Picture pic(120, 120);
    pic.setBackColor(platform::rgb(255, 255, 255));
    pic.cls();
    pic.setForeColor(0);
    AxesXYZ axes;
    axes.draw(pic, 10, 0.7f, 0.4f, 0);
    // The origin lands in the middle of the picture and each axis leaves it.
    EXPECT_NEAR(axes.point(0).Trans[0], 60, 0.5);
    EXPECT_NEAR(axes.point(0).Trans[1], 60, 0.5);
    for (int k = 1; k <= 3; ++k) {
        const float dx = axes.point(k).Trans[0] - 60, dy = axes.point(k).Trans[1] - 60;
        EXPECT_GT(std::hypot(dx, dy), 10) << "axis " << k;
    }
    // Picture rows grow downward, so an axis end with a smaller Trans[1] than the origin's points
    // up.
    EXPECT_LT(axes.point(2).Trans[1], 60) << "y points up the picture";
    EXPECT_GT(countPixels(pic, 0), 60);
}

}  // namespace
