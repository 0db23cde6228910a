#include <gtest/gtest.h>

#include <cmath>

#include "modeler/core/M3Ops.h"
#include "platform/Error.h"

using namespace kelvo::modeler;

namespace {
Matrix4 counting() {
    Matrix4 m;
    float v = 1;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) m(i, j) = v++;
    return m;
}
}  // namespace

TEST(M3Ops, PerspectiveAndTransforms) {
    Matrix4 m;
    M3Ops::perspectiveMatrix(m, 0);
    EXPECT_EQ(m(3, 4), 0);
    EXPECT_EQ(m(1, 1), 1);
    M3Ops::perspectiveMatrix(m, 4);
    EXPECT_EQ(m(3, 4), -0.25f);
    M3Ops::perspectiveMatrix(m, -2);
    EXPECT_EQ(m(3, 4), 0.5f);
    EXPECT_THROW(M3Ops::perspectiveMatrix(m, 1e-40f), kelvo::Error);

    const float p[4] = {1, 0.5f, 0.25f, 2};
    float out[4];
    M3Ops::transformPoint(p, counting(), out);
    EXPECT_FLOAT_EQ(out[0], 31.75f / 43);
    EXPECT_FLOAT_EQ(out[1], 35.5f / 43);
    EXPECT_EQ(out[2], 39.25f);
    EXPECT_EQ(out[3], 1);
    M3Ops::transformPointAffine(p, counting(), out);
    EXPECT_EQ(out[0], 18.75f);
    EXPECT_EQ(out[1], 21.5f);
    EXPECT_EQ(out[2], 24.25f);
    EXPECT_EQ(out[3], 1);

    Matrix4 noW;  // identity with an all-zero column 4
    M3Ops::identityMatrix(noW);
    noW(4, 4) = 0;
    const float q[4] = {3, 4, 5, 1};
    M3Ops::transformPoint(q, noW, out);
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(out[1], 4);
    EXPECT_EQ(out[2], 2147483648.0f);
    EXPECT_EQ(out[3], 1);
}

// The projecting transform keeps a single-precision running sum, the affine one
// rounds a double sum once: 1e8 + 1 - 1e8 tells them apart.
TEST(M3Ops, SinglePrecisionRunningSum) {
    Matrix4 m;
    M3Ops::identityMatrix(m);
    m(2, 1) = 1;
    m(3, 1) = 1;
    const float p[4] = {1e8f, 1, -1e8f, 1};
    float projected[4], affine[4];
    M3Ops::transformPoint(p, m, projected);
    M3Ops::transformPointAffine(p, m, affine);
    EXPECT_EQ(projected[0], 0);
    EXPECT_EQ(affine[0], 1);

    Matrix4 a, b, c;
    M3Ops::identityMatrix(a);
    a(1, 1) = 1e8f;
    a(1, 2) = 1;
    a(1, 3) = -1e8f;
    M3Ops::identityMatrix(b);
    b(2, 1) = 1;
    b(3, 1) = 1;
    M3Ops::multiplyMatrix(c, a, b);
    EXPECT_EQ(c(1, 1), 0);
    M3Ops::multiplyMatrixAffine(c, a, b);
    EXPECT_EQ(c(1, 1), 1);
}

TEST(M3Ops, RotationsAndQuarterTurn) {
    const float halfPi = static_cast<float>(3.14159265358979 / 2);
    Matrix4 m;
    M3Ops::rotationMatrixY(m, halfPi);
    EXPECT_EQ(m(1, 1), 0);
    EXPECT_EQ(m(3, 3), 0);
    EXPECT_EQ(m(1, 3), -1);
    EXPECT_EQ(m(3, 1), 1);
    M3Ops::rotationMatrixY(m, -halfPi);
    EXPECT_EQ(m(1, 1), 0);
    M3Ops::rotationMatrixX(m, halfPi);
    EXPECT_NEAR(m(2, 2), -4.37e-8, 1e-9);
    EXPECT_NE(m(2, 2), 0);
    M3Ops::rotationMatrixZ(m, halfPi);
    EXPECT_NE(m(1, 1), 0);
    // Row vector convention: Z rotation takes x to y.
    const float p[4] = {1, 0, 0, 1};
    float out[4];
    M3Ops::transformPointAffine(p, m, out);
    EXPECT_NEAR(out[1], 1, 1e-6);

    Matrix4 a = counting(), b = counting(), c;
    a(1, 4) = 99;
    b(2, 4) = -99;
    M3Ops::multiplyMatrixAffine(c, a, b);
    EXPECT_EQ(c(1, 4), 0);
    EXPECT_EQ(c(4, 4), 1);
    EXPECT_EQ(c(1, 1), 1 * 1 + 2 * 5 + 3 * 9);
    EXPECT_EQ(c(4, 1), 13 * 1 + 14 * 5 + 15 * 9 + 13);
}

TEST(M3Ops, LookAt) {
    // Eye straight above: no turn about y; parallel types 0 and 2 agree.
    Matrix4 m0, m2, m1;
    M3Ops::lookAtMatrix(m0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 1);
    M3Ops::lookAtMatrix(m2, 2, 0, 10, 0, 0, 0, 0, 0, 0, 1);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) EXPECT_EQ(m0(i, j), m2(i, j));
    const float up[4] = {0, 10, 0, 1};
    float out[4];
    M3Ops::transformPoint(up, m0, out);
    EXPECT_NEAR(out[2], 10, 1e-5);  // the eye ends on +z at its distance

    // Eye on the target: neither tilt nor perspective, even for type 1.
    M3Ops::lookAtMatrix(m1, 1, 1, 2, 3, 1, 2, 3, 0, 1, 0);
    EXPECT_EQ(m1(3, 4), 0);
    EXPECT_EQ(m1(4, 1), -1);

    // Perspective keeps the target plane's scale and divides nearer points.
    M3Ops::lookAtMatrix(m1, 1, 0, 0, 10, 0, 0, 0, 0, 1, 0);
    const float onPlane[4] = {2, 1, 0, 1}, nearer[4] = {2, 1, 5, 1};
    M3Ops::transformPoint(onPlane, m1, out);
    EXPECT_NEAR(out[0], 2, 1e-6);
    M3Ops::transformPoint(nearer, m1, out);
    EXPECT_NEAR(out[0], 4, 1e-5);
    EXPECT_NEAR(out[2], 5, 1e-5);

    // The spherical eye sits about the origin, not about the target.
    Matrix4 s;
    M3Ops::lookAtMatrixSpherical(s, 0, 10, 0.3f, 0.7f, 1, 2, 3, 0, 1, 0);
    const float eye[4] = {7.3068f, 2.9552f, 6.1544f, 1};
    const float target[4] = {1, 2, 3, 1};
    float e[4], t[4];
    M3Ops::transformPoint(eye, s, e);
    M3Ops::transformPoint(target, s, t);
    EXPECT_NEAR(e[0], 0, 1e-3);
    EXPECT_NEAR(e[1], 0, 1e-3);
    EXPECT_NEAR(t[0], 0, 1e-5);
    EXPECT_NEAR(t[2], 0, 1e-5);
    const float dist = std::sqrt(6.3068f * 6.3068f + 0.9552f * 0.9552f + 3.1544f * 3.1544f);
    EXPECT_NEAR(e[2], dist, 1e-3);
}
