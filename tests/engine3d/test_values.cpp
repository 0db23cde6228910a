/*
 * Unit tests for the 3D engine's value types: an eased spherical value, vectors held as amplitude
 * and two angles, the keyed collectors, the camera position and the math fault reporting. Tests
 * that expect message boxes install FakeServices, which records each box instead of opening it.
 * The MathFaults tests check that a MathFaultCollector holds reported faults, that the innermost
 * live collector takes them, and that showCollected opens them later exactly as they would have
 * opened at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine3d/Math3D.h"
#include "engine3d/Values.h"
#include "engine3d/shared/MathFaults.h"
#include "platform/Error.h"
#include "tests/support/Fakes.h"

namespace {

using namespace kelvo::engine;

TEST(SphericalValFactory, EasesTowardTheGoal) {
    SphericalValFactory v;
    float speed = 8;
    v.initialize(0.5f, 1.0f, speed, 0, 0);
    // A fresh value's current is the sine of its start, so start 0.5 gives sin(0.5); the next
    // value is pinned as a regression figure.
    EXPECT_EQ(v.getCurrent(), float(std::sin(0.5)));
    EXPECT_FLOAT_EQ(v.calculateNextCurrentValue(), 0.5444974f);

    // A speed of zero or below is written back through the reference as 1.
    for (float bad : {0.0f, -3.0f}) {
        SphericalValFactory jump;
        float s = bad;
        jump.initialize(0, 2, s, 0.25f, 2);
        EXPECT_EQ(s, 1.0f);
        EXPECT_EQ(jump.getCurrent(), 0.25f);  // mode 2 leaves the start; the offset is added
        EXPECT_EQ(jump.calculateNextCurrentValue(), 2.25f);
        EXPECT_EQ(jump.getGoal(), 2.0f);
    }
    SphericalValFactory cosine;
    speed = 8;
    // Mode 1 starts from the cosine of the start, so cos(0) gives 1.
    cosine.initialize(0, 0, speed, 0, 1);
    EXPECT_EQ(cosine.getCurrent(), 1.0f);
}

TEST(SphericalValFactory, WrapsAGoalAngleOnce) {
    struct Case {
        float in, out;
    } cases[] = {{7.0f, 0.7168147f}, {-1.0f, 5.2831855f}, {13.0f, 6.7168145f}, {6.2831855f, 6.2831855f}};
    for (const auto& c : cases) {
        SphericalValFactory v;
        v.setGoalRad(c.in);
        EXPECT_FLOAT_EQ(v.getGoal(), c.out) << c.in;
    }
    SphericalValFactory raw;
    // setGoal stores the figure without any wrapping.
    raw.setGoal(13);
    EXPECT_EQ(raw.getGoal(), 13.0f);
}

TEST(Vector3D, ConvertsBetweenPartsAndAngles) {
    Vector3D v;
    v.initializeXYZ(0, 0, 5);
    EXPECT_EQ(v.getAmplitude(), 5.0f);
    EXPECT_EQ(v.getPhi(), 0.0f);
    // A vector straight along z has a theta of π/2 and a phi of 0.
    EXPECT_FLOAT_EQ(v.getTheta(), float(M_PI / 2));
    v.initializeXYZ(0, 0, -5);
    EXPECT_FLOAT_EQ(v.getTheta(), float(-M_PI / 2));
    EXPECT_FLOAT_EQ(v.getZ(), -5);

    v.initializeXYZ(1, 2, 2);
    float x, y, z;
    v.getXYZ(x, y, z);
    EXPECT_NEAR(x, 1, 1e-5);
    EXPECT_NEAR(y, 2, 1e-5);
    EXPECT_NEAR(z, 2, 1e-5);
    v.SetY(0);
    // Changing one part recomputes the amplitude from the parts: (1, 0, 2) gives √5.
    EXPECT_FLOAT_EQ(v.getAmplitude(), std::sqrt(5.0f));

    Vector3D a, b;
    a.initializeXYZ(1, 0, 0);
    b.initializeXYZ(0, 1, 0);
    const auto c = a.cross(b);
    EXPECT_NEAR(c->getZ(), 1, 1e-6);
    EXPECT_NEAR(a.dot(b), 0, 1e-6);
    EXPECT_TRUE(Vector3D().copyVector(a)->equals(a));
    Vector3D turned;
    // A theta of 2π points the same way as a, yet equals still tells the two apart.
    turned.initializeAmpThetaPhi(1, float(2 * M_PI), 0);
    EXPECT_FALSE(turned.equals(a));

    Vector3D text;
    text.initializeAmpThetaPhi(1, 0, float(M_PI / 2));
    // toString gives amplitude, theta and phi in that order.
    EXPECT_EQ(text.toString(), "1, 0, 1.570796");
}

TEST(Vector3D, ZeroLengthShowsTheMessagesAndKeepsTheAngles) {
    kelvo::platform::FakeServices fakes;
    Vector3D v;
    // Setting all parts to zero must leave the earlier angles in place, because a zero vector has
    // no direction to take them from.
    v.initializeAmpThetaPhi(2, 0.5f, 0.25f);
    v.initializeXYZ(0, 0, 0);
    EXPECT_EQ(v.getAmplitude(), 0.0f);
    EXPECT_EQ(v.getTheta(), 0.5f);
    v.normalize();
    // One box comes from the zero conversion and one from normalize.
    ASSERT_EQ(fakes.messageBox->calls.size(), 2u);
    EXPECT_EQ(fakes.messageBox->calls[0].title, "Vector3D Convertion Error");
    EXPECT_EQ(fakes.messageBox->calls[1].text, "Vector 3D Unable to Normalize!");
}

TEST(MathFaults, ACollectorHoldsTheBoxesUntilItsOwnerShowsThemAsTheyWouldHaveBeen) {
    kelvo::platform::FakeServices fakes;
    // Each call reports four faults: the zero conversion, the normalize, and one each from SngRoot
    // and LRoot, which still return their values.
    const auto faults = [] {
        Vector3D v;
        v.initializeXYZ(0, 0, 0);
        v.normalize();
        EXPECT_EQ(kelvo::SngRoot(10, 40), 0.0f) << "the maths still carries on with its value";
        EXPECT_EQ(RootMod::LRoot(10, 20), 0);
    };
    faults();
    const std::vector<kelvo::platform::FakeMessageBox::Call> atOnce = fakes.messageBox->calls;
    ASSERT_EQ(atOnce.size(), 4u);
    fakes.messageBox->calls.clear();
    {
        kelvo::MathFaultCollector outer;
        {
            kelvo::MathFaultCollector inner;
            faults();
            EXPECT_TRUE(fakes.messageBox->calls.empty()) << "no box while collected";
            // Nesting hands the faults to the innermost live collector only, so the outer one
            // stays empty.
            EXPECT_TRUE(outer.take().empty()) << "the innermost collector takes them";
            inner.showCollected();
        }
        kelvo::reportMathFault({"later", kelvo::platform::vbCritical, "Run-Time Error"});
        // Only the four boxes shown by inner are on record; the new fault went to outer, which is
        // live again once inner is gone.
        EXPECT_EQ(fakes.messageBox->calls.size(), 4u) << "the outer collector is back in place";
        // take removes the outer collector's fault, so nothing more is shown when outer goes out
        // of scope.
        EXPECT_EQ(outer.take().size(), 1u);
    }
    const auto& shown = fakes.messageBox->calls;
    ASSERT_EQ(shown.size(), atOnce.size());
    for (size_t k = 0; k < shown.size(); ++k) {
        EXPECT_EQ(shown[k].text, atOnce[k].text);
        EXPECT_EQ(shown[k].title, atOnce[k].title);
        EXPECT_EQ(shown[k].style, atOnce[k].style);
    }
    faults();
    EXPECT_EQ(shown.size(), 8u) << "without a collector the boxes open at once again";
}

TEST(MathFaults, AFaultThatEndsTheProgramEndsItOnlyWhenShown) {
    kelvo::platform::FakeServices fakes;
    kelvo::MathFaultCollector faults;
    // The fourth field marks a fault that ends the program; while collected, nothing exits yet.
    kelvo::reportMathFault({"Cannot fill", kelvo::platform::vbCritical, "Kelvo", true});
    EXPECT_TRUE(fakes.exit->calls.empty());
    // Showing it calls exit, and the fake exit throws ProgramEnded.
    EXPECT_THROW(faults.showCollected(), kelvo::platform::ProgramEnded);
    ASSERT_EQ(fakes.messageBox->calls.size(), 1u);
    EXPECT_EQ(fakes.messageBox->calls[0].text, "Cannot fill");
    EXPECT_EQ(fakes.exit->calls.size(), 1u);
}

TEST(Collectors, KeyedItemsAreSharedAndClearGivesANewList) {
    PositionCollector points;
    points.addPoint(1, 2, 3, "1");
    const auto p = points.getPointKey("1");
    EXPECT_EQ(p->getRecord().Coord[2], 3.0f);
    // addPoint sets the fourth coordinate to 1.
    EXPECT_EQ(p->getRecord().Coord[3], 1.0f);
    EXPECT_EQ(points.getPoint(1), p);
    const auto held = points.getPoints();
    // getPointsSafe returns a separate list, so removing from it leaves the collector's list with
    // one point.
    auto safe = points.getPointsSafe();
    safe.remove(1);
    EXPECT_EQ(points.getPoints()->count(), 1);
    points.clear();
    // clear gives the collector a new list, so a list taken earlier keeps its points and lookups
    // on the collector throw.
    EXPECT_EQ(held->count(), 1);  // the old list is no longer the collector's
    EXPECT_THROW(points.getPoint(1), kelvo::Error);
    EXPECT_THROW(points.getPointKey("1"), kelvo::Error);

    ViewPointCollector views;
    // The arguments go in as theta, phi, amplitude, as the checks on amplitude 3 and theta 0.5
    // show.
    views.addViewpointAmpThetaPhi(0.5f, 0.25f, 3, "2");
    EXPECT_EQ(views.getViewpointKey("2")->getAmplitude(), 3.0f);
    EXPECT_EQ(views.getViewpointKey("2")->getTheta(), 0.5f);

    ScaleCollector scales;
    scales.addScale(1.5f, "1");
    EXPECT_EQ(scales.getScaleKey("1"), 1.5f);
    EXPECT_THROW(scales.addScale(2, "1"), kelvo::Error);  // a key used twice

    EXPECT_EQ(clong(-42).toString(), "-42");
    EXPECT_EQ(clong(7).toString(), "7");
}

TEST(Camera, CartesianPosition) {
    Camera c;
    // Position (0, π/2, 10) puts the camera at y = 10, and (π/2, 0, 10) puts it at z = 10 with x
    // at 0.
    c.setCameraPos(0, float(M_PI / 2), 10);
    EXPECT_NEAR(c.getCameraY(), 10, 1e-5);
    c.setCameraPos(float(M_PI / 2), 0, 10);
    EXPECT_NEAR(c.getCameraZ(), 10, 1e-5);
    EXPECT_NEAR(c.getCameraX(), 0, 1e-5);
}

}  // namespace
