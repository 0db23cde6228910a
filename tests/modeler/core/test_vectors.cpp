/*
 * Checks Vector3D's conversions between Cartesian and spherical values, with the platform message
 * box replaced by a recording fake so that conversion errors can be counted. SetUp installs the
 * fake before each case and TearDown puts the default services back, so no case sees another's
 * box. Every case that should succeed ends by asserting the box was never called.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "modeler/core/Vector3D.h"
#include "tests/support/Fakes.h"

using namespace kelvo::modeler;
using kelvo::platform::FakeMessageBox;

class Vector3DTest : public ::testing::Test {
protected:
    void SetUp() override { kelvo::platform::services().setMessageBox(box); }
    void TearDown() override { kelvo::platform::services().restoreDefaults(); }
    // Shared with the services registry, so calls made through it land in this object's list.
    std::shared_ptr<FakeMessageBox> box = std::make_shared<FakeMessageBox>();
};

TEST_F(Vector3DTest, CartesianRoundTrips) {
    const float pi = 3.14159265f;
    struct Case { float x, y, z, theta; };
    // Every expected theta equals atan2(z, x): for example, (1, 0, -1) gives -pi/4, (-1, 0, 0)
    // gives pi, and (1, 2, 3) gives atan2(3, 1), about 1.2490458.
    const Case cases[] = {{1, 0, -1, -pi / 4}, {-1, 0, 0, pi}, {1, 0, 0, 0}, {0, 0, 2, pi / 2}, {1, 2, 3, 1.2490458f}};
    for (const Case& c : cases) {
        Vector3D v;
        v.initializeXYZ(c.x, c.y, c.z);
        EXPECT_NEAR(v.getX(), c.x, 1e-5) << c.x << c.y << c.z;
        EXPECT_NEAR(v.getY(), c.y, 1e-5);
        EXPECT_NEAR(v.getZ(), c.z, 1e-5);
        EXPECT_NEAR(v.getTheta(), c.theta, 1e-6);
    }
    Vector3D d;
    d.initializeXYZ(1, 0, -1);
    // sqrt(1 + 0 + 1) is about 1.4142135; with y zero, phi is 0.
    EXPECT_FLOAT_EQ(d.getAmplitude(), 1.4142135f);
    EXPECT_EQ(d.getPhi(), 0);
    EXPECT_TRUE(box->calls.empty());
}

// A vector on the y axis is the pole, not a failure: it keeps its direction.
TEST_F(Vector3DTest, PoleVectorsKeepTheirDirection) {
    for (float y : {2.0f, -3.0f}) {
        Vector3D v;
        v.initializeXYZ(0, y, 0);
        EXPECT_NEAR(v.getX(), 0, 1e-6);
        EXPECT_NEAR(v.getY(), y, 1e-6);
        EXPECT_NEAR(v.getZ(), 0, 1e-6);
        v.normalize();
        // Normalizing keeps the sign of y, so 2 becomes 1 and -3 becomes -1.
        EXPECT_NEAR(v.getY(), y > 0 ? 1 : -1, 1e-6);
    }
    Vector3D a, b;
    a.initializeXYZ(1, 0, 0);
    b.initializeXYZ(0, 0, 1);
    // (1,0,0) x (0,0,1) = (0*1 - 0*0, 0*0 - 1*1, 1*0 - 0*0) = (0, -1, 0); cross returns a new
    // vector through a pointer.
    const auto c = a.cross(b);
    EXPECT_NEAR(c->getY(), -1, 1e-6);
    EXPECT_NEAR(c->getX(), 0, 1e-6);
    b.initializeXYZ(0, 1, 0);
    // (1,0,0) x (0,1,0) = (0, 0, 1).
    EXPECT_NEAR(a.cross(b)->getZ(), 1, 1e-6);
    EXPECT_TRUE(box->calls.empty());
}

TEST_F(Vector3DTest, ZeroVectorIsReportedAndLeftAlone) {
    Vector3D v;
    // The zero vector has no spherical form: the conversion reports once, with a critical style,
    // and leaves the amplitude at 0.
    v.initializeXYZ(0, 0, 0);
    ASSERT_EQ(box->calls.size(), 1u);
    EXPECT_EQ(box->calls[0].text, "3D Vector Cartesian->Spherical uncalculatable!");
    EXPECT_EQ(box->calls[0].title, "Vector3D Convertion Error");
    EXPECT_EQ(box->calls[0].style, kelvo::platform::vbCritical);
    EXPECT_EQ(v.getAmplitude(), 0);

    Vector3D fresh;
    // A default-constructed vector also has amplitude 0, so normalize reports its own error rather
    // than dividing by zero.
    fresh.normalize();
    ASSERT_EQ(box->calls.size(), 2u);
    EXPECT_EQ(box->calls[1].text, "Vector 3D Unable to Normalize!");
    EXPECT_EQ(box->calls[1].title, "Vector3D Normalization Error");
    EXPECT_EQ(fresh.getAmplitude(), 0);
}

TEST_F(Vector3DTest, PolarValuesAndComparisons) {
    Vector3D v;
    v.initializeAmpThetaPhi(1, 0.5f, 0.25f);
    // toString prints amplitude, theta and phi, in that order, separated by commas.
    EXPECT_EQ(v.toString(), "1, 0.5, 0.25");
    Vector3D w;
    w.initializeAmpThetaPhi(1, 0.5f + 6.2831853f, 0.25f);
    // equals compares the stored angles, so theta and theta + 2*pi differ even though they point
    // the same way.
    EXPECT_FALSE(v.equals(w));
    EXPECT_TRUE(v.equals(*v.copyVector(v)));
    v.setAmplitude(-2);  // points the other way
    Vector3D u;
    u.initializeAmpThetaPhi(2, 0.5f, 0.25f);
    EXPECT_NEAR(v.getX(), -u.getX(), 1e-6);
    // v has length 2 pointing opposite u, which has length 2, so the dot product is -2 * 2 = -4.
    EXPECT_NEAR(v.dot(u), -4, 1e-5);
    v.initializeXYZ(3, 4, 0);
    v.setZ(12);
    // (3, 4, 12) has length sqrt(9 + 16 + 144) = 13; setZ recomputes the spherical values from the
    // new Cartesian ones.
    EXPECT_NEAR(v.getAmplitude(), 13, 1e-5);
}
