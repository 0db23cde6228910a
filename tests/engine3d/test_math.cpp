/*
 * Checks the engine's math helpers: M3Ops matrices, Arctan, RootMod and TrigFunctions. Matrices
 * are indexed from 1 as m(row, column), and a point is a row of four floats multiplied on the
 * left, so in a product the left factor acts first. transformPoint divides x and y by w but leaves
 * depth alone, and the tests trace concrete numbers through that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine3d/Math3D.h"
#include "tests/support/Fakes.h"

namespace {

using namespace kelvo::engine;
using kelvo::Matrix4;

TEST(M3Ops, TransformPointDividesXYButKeepsDepth) {
    Matrix4 p;
    // Distance 10 gives w = 1 - z/10; for z 5 that is 0.5, so x 2 and y 4 double while z stays 5
    // and the written w is 1.
    M3Ops::perspectiveMatrix(p, 10);
    float pt[4] = {2, 4, 5, 1};
    float out[4];
    M3Ops::transformPoint(pt, p, out);  // w = 1 - 5/10
    EXPECT_FLOAT_EQ(out[0], 4);
    EXPECT_FLOAT_EQ(out[1], 8);
    EXPECT_FLOAT_EQ(out[2], 5);
    EXPECT_EQ(out[3], 1);

    Matrix4 zeroW = Matrix4::identity();
    zeroW(4, 4) = 0;
    // Input and output are the same array here, so the call must give the right answer in place;
    // with w 0, x and y come back undivided.
    M3Ops::transformPoint(pt, zeroW, pt);  // in place, w = 0
    EXPECT_EQ(pt[0], 2);
    EXPECT_EQ(pt[1], 4);
    EXPECT_EQ(pt[2], 2147483648.0f);
}

TEST(M3Ops, RotationAndAffineProducts) {
    Matrix4 r;
    M3Ops::rotationMatrixY(r, float(M_PI / 2));
    float p[4] = {1, 0, 0, 1}, out[4];
    M3Ops::transformPointAffine(p, r, out);
    EXPECT_NEAR(out[0], 0, 1e-6);
    EXPECT_NEAR(out[2], -1, 1e-6);

    // Translate then scale: the product applies its left factor first.
    Matrix4 t, s, c;
    // The point (1, 1, 1) moves to (2, 3, 4), then doubles to (4, 6, 8).
    M3Ops::translationMatrix(t, 1, 2, 3);
    M3Ops::scaleMatrix(s, 2, 2, 2);
    M3Ops::multiplyMatrixAffine(c, t, s);
    float q[4] = {1, 1, 1, 1};
    M3Ops::transformPoint(q, c, out);
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[1], 6);
    EXPECT_EQ(out[2], 8);
    Matrix4 full;
    M3Ops::multiplyMatrix(full, t, s);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) EXPECT_EQ(full(i, j), c(i, j));
}

TEST(M3Ops, LookAtPutsTheTargetAtTheOriginAndTheEyeOnPlusZ) {
    Matrix4 m;
    M3Ops::lookAtMatrix(m, 1, 0, 0, 10, 0, 0, 0, 0, 1, 0);
    float origin[4] = {0, 0, 0, 1}, out[4];
    M3Ops::transformPoint(origin, m, out);
    EXPECT_NEAR(out[0], 0, 1e-6);
    EXPECT_NEAR(out[2], 0, 1e-6);
    float raw[4] = {1, 1, 5, 1};
    // Without the divide: w = 1 - 5/10.
    double w = 0;
    // w is the row point's dot product with column 4; at 0.5 it doubles x and y of (1, 1, 5) to 2
    // while z stays 5.
    for (int k = 1; k <= 4; ++k) w += raw[k - 1] * m(k, 4);
    EXPECT_NEAR(w, 0.5, 1e-6);
    M3Ops::transformPoint(raw, m, out);
    EXPECT_NEAR(out[0], 2, 1e-5);
    EXPECT_NEAR(out[1], 2, 1e-5);
    EXPECT_NEAR(out[2], 5, 1e-5);

    // The spherical eye is absolute: r = 10 at azimuth 0 stands at (10, 0, 0), 5 from the target.
    M3Ops::lookAtMatrixSpherical(m, 0, 10, 0, 0, 5, 0, 0, 0, 1, 0);
    float eye[4] = {10, 0, 0, 1};
    M3Ops::transformPoint(eye, m, out);
    EXPECT_NEAR(out[2], 5, 1e-5);
}

TEST(Arctan, UsesItsOwnPiAndQuadrants) {
    struct Case {
        float y, x;
        double expected;
    } cases[] = {
        {1, -1, std::atan(-1.0) + 3.14159265},
        {-1, -1, std::atan(1.0) + 3.14159265},
        {5, 0.005f, 3.14159265 / 2},
        {-5, 0.005f, -3.14159265 / 2},
        {1, 1, std::atan(1.0)},
    };
    // For x 0.005 the test wants exactly plus or minus half its own pi, though the true angle
    // differs from that by about 0.001.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Arctan::arcTan2(c.y, c.x), c.expected) << c.y << "," << c.x;
}

TEST(RootMod, LRootAndItsOverflow) {
    kelvo::platform::FakeServices fakes;
    // A power of 0 gives 1, and a negative power gives the base back unchanged.
    EXPECT_EQ(RootMod::LRoot(3, 0), 1);
    EXPECT_EQ(RootMod::LRoot(3, 4), 81);
    EXPECT_EQ(RootMod::LRoot(3, -2), 3);
    EXPECT_EQ(RootMod::LRoot(-1, 2000000001), -1);  // answered without two billion steps
    // 10 to the 10th exceeds the 32-bit range: the answer is 0, and exactly one message box
    // reports it.
    EXPECT_EQ(RootMod::LRoot(10, 10), 0);
    ASSERT_EQ(fakes.messageBox->calls.size(), 1u);
    EXPECT_EQ(fakes.messageBox->calls[0].text,
              "Function LRoot has failed because of an overflow error using base 10 to the 10 power.");
    EXPECT_EQ(RootMod::powerSingle(2, 3), 8.0f);
}

TEST(TrigFunctions, ExactLimitsAndNaNOutside) {
    EXPECT_DOUBLE_EQ(TrigFunctions::arcSin(1), M_PI / 2);
    EXPECT_DOUBLE_EQ(TrigFunctions::arcCos(-1), M_PI);
    EXPECT_DOUBLE_EQ(TrigFunctions::arcCos(1), 0);
    EXPECT_TRUE(std::isnan(TrigFunctions::arcSin(1.5f)));
}

}  // namespace
