// The pointers toward other riders and the tumbling score-board logo.
#include <gtest/gtest.h>

#include <cmath>

#include "engine3d/Mesh.h"
#include "game/play/ScoreBoardMesh.h"
#include "game/play/VPointers.h"
#include "platform/Color.h"
#include "tests/support/Fakes.h"

namespace {

using namespace kelvo;
using namespace kelvo::play;
using platform::Picture;

TEST(VPointers, ArrowsStartOnTheRingAndPointTowardTheOtherRider) {
    const Picture ref(640, 480);
    VPointers pointers;
    pointers.initialize(ref, 5);
    struct Case {
        const char* where;
        int32_t otherX, otherY;
        float x1, y1, x2, y2;
    };
    // Ring radius and length 640 / 15 = 42.67 round the centre (320, 240).
    const float r = 640.0f / 15;
    for (const Case& c : {Case{"right", 60, 50, 320 + r, 240, 320 + 2 * r, 240},
                          Case{"left", 40, 50, 320 - r, 240, 320 - 2 * r, 240},
                          Case{"same column, below", 50, 70, 320, 240 + r, 320, 240 + 2 * r},
                          Case{"same column, above", 50, 30, 320, 240 - r, 320, 240 - 2 * r},
                          Case{"same place", 50, 50, 320, 240 + r, 320, 240 + 2 * r}}) {
        SCOPED_TRACE(c.where);
        pointers.reset();
        pointers.AddVector(50, 50, c.otherX, c.otherY, 0xFF);
        ASSERT_EQ(pointers.count(), 1);
        const auto& p = pointers.pointer(1);
        EXPECT_NEAR(p.x1, c.x1, 0.01);
        EXPECT_NEAR(p.y1, c.y1, 0.01);
        EXPECT_NEAR(p.x2, c.x2, 0.01);
        EXPECT_NEAR(p.y2, c.y2, 0.01);
    }
}

TEST(VPointers, DrawsTheAddedPointersOnlyAndRestoresThePen) {
    platform::ensureApplication();
    Picture pic(640, 480);
    pic.setBackColor(0);
    pic.cls();
    pic.setForeColor(0x123456);
    VPointers pointers;
    pointers.initialize(pic, 2);
    pointers.AddVector(0, 0, 10, 0, int32_t(platform::rgb(255, 0, 0)));
    pointers.AddVector(0, 0, 0, -10, int32_t(platform::rgb(0, 255, 0)));
    pointers.AddVector(0, 0, -10, 0, int32_t(platform::rgb(0, 0, 255)));  // beyond the table: dropped
    EXPECT_EQ(pointers.count(), 2);
    pointers.draw(pic);
    EXPECT_EQ(pic.pixel(363, 240), platform::rgb(255, 0, 0));  // from (363, 240) to (405, 240)
    EXPECT_EQ(pic.pixel(400, 240), platform::rgb(255, 0, 0));
    EXPECT_EQ(pic.pixel(320, 190), platform::rgb(0, 255, 0));  // straight up
    EXPECT_EQ(pic.pixel(260, 240), 0u);
    EXPECT_EQ(pic.foreColor(), 0x123456u);
    EXPECT_EQ(pic.drawWidth(), 1);

    pointers.reset();
    pic.cls();
    pointers.draw(pic);
    EXPECT_EQ(pic.pixel(380, 240), 0u);
}

TEST(ScoreBoardMesh, NodsBetweenThePolesAndTurnsWithinOneTurn) {
    ScoreBoardMesh rising;
    rising.initialize(std::make_shared<engine::Mesh>(), 0, 1.5f, 40);
    rising.rotateMesh();  // the first steps fall
    EXPECT_NEAR(rising.camera().getCameraPhi(), 1.5f - 3.14159265f / 150, 1e-5);
    for (int k = 0; k < 400 && !rising.rising(); ++k) rising.rotateMesh();
    ASSERT_TRUE(rising.rising());  // held at the lower pole and turned
    EXPECT_FLOAT_EQ(rising.camera().getCameraPhi(), -1.5706964f);
    // Rising from 1.5 by pi/150: the fourth step passes the limit and is held there.
    rising.setEyePos(0, 1.5f, 40);
    const float expected[] = {1.5209f, 1.5419f, 1.5628f, 1.5706964f};
    for (float e : expected) {
        rising.rotateMesh();
        EXPECT_NEAR(rising.camera().getCameraPhi(), e, 1e-4);
    }
    EXPECT_FALSE(rising.rising());
    EXPECT_FLOAT_EQ(rising.camera().getCameraPhi(), 1.5706964f);
    EXPECT_NEAR(rising.camera().getCameraR(), 40, 0);

    ScoreBoardMesh turning;
    turning.initialize(std::make_shared<engine::Mesh>(), 6.27f, 0, 40);
    turning.rotateMesh();
    EXPECT_NEAR(turning.camera().getCameraTheta(), 0.01823f, 1e-4);  // 6.30142 - 2 pi
}

TEST(ScoreBoardMesh, DrawsInItsColourCentredAndScaledToThePicture) {
    platform::ensureApplication();
    // A square of side 2 facing the camera on +z, lit by the ambient light alone.
    auto square = std::make_shared<engine::Solid3d>();
    square->addPoints({-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0});
    square->AddFace({1, 2, 3, 4});
    square->SetAmbientCoefficients(0, 0, 0.5f);
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->addSolid(square);
    ScoreBoardMesh logo;
    logo.initialize(mesh, 3.14159265f / 2, 0, 10);
    logo.setColors(150, 0, 0);

    Picture pic(300, 200);
    pic.setBackColor(0);
    pic.setFillStyle(platform::vbFSSolid);
    for (int frame = 0; frame < 2; ++frame) {  // the same picture twice: the object was reset
        SCOPED_TRACE(frame);
        pic.cls();
        logo.drawTheMesh(pic, 200, {}, 1.0f / 3);
        // Scale 300 / 3 = 100 at the focal distance, centred on (150, 100).
        const uint32_t centre = pic.pixel(150, 100);
        EXPECT_GT(platform::redOf(centre), 100);  // the forced red
        EXPECT_GT(platform::blueOf(centre), 0);   // plus the face's own ambient part
        EXPECT_EQ(pic.pixel(5, 5), 0u);
    }
}

}  // namespace
