/*
 * Tests for the shared helpers. SngRoot is a power with a rounded exponent, and it reports
 * overflow through the message box and gives 0. The file also covers the cross product, the point
 * box, the light source, the face-region pair, one-based matrix access, and the queue and stack
 * with their numbered errors. Tag gives each queued object a readable value, and errorOf turns a
 * thrown kelvo::Error into a value the test can inspect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine3d/shared/ADTQueue.h"
#include "engine3d/shared/FaceRegionEncap.h"
#include "engine3d/shared/LightSource.h"
#include "engine3d/shared/Matrix4.h"
#include "engine3d/shared/PointRecord.h"
#include "engine3d/shared/SharedMath.h"
#include "platform/Error.h"
#include "tests/support/Fakes.h"

namespace {

using kelvo::ObjectRef;

// A minimal Object carrying an int, so the queue and stack tests can tell their items apart.
// valueOf downcasts, and it is only ever given Tags.
struct Tag : kelvo::Object {
    explicit Tag(int v) : value(v) {}
    int value;
};

int valueOf(const ObjectRef& o) { return std::dynamic_pointer_cast<Tag>(o)->value; }

template <class F>
kelvo::Error errorOf(F f) {
    try {
        f();
    } catch (const kelvo::Error& e) {
        return e;
    }
    ADD_FAILURE() << "no error raised";
    return kelvo::Error(0, "", "");
}

TEST(SngRoot, FollowsTheRoundedExponentRule) {
    struct Case {
        float base, n, expected;
    } cases[] = {
        {2, 0, 1},       {2, 1, 2},       {2, -3, 2},        {2, 1.5f, 2},  // count 0
        {2, 2, 4},       {2, 2.5f, 8},    {3, 3.5f, 27},     // n - 1 halves go to even: 1.5 -> 2, 2.5 -> 2
        {-2, 3, -8},     {0.5f, 30, std::pow(0.5f, 30.0f)},
    };
    for (const auto& c : cases) EXPECT_EQ(kelvo::SngRoot(c.base, c.n), c.expected) << c.base << "^" << c.n;
    EXPECT_GT(kelvo::SngRoot(-0.5f, 30), 0.0f);
    EXPECT_EQ(kelvo::powerSingle(3, 4), kelvo::SngRoot(3, 4));
}

TEST(SngRoot, HugeExponentsFinishAtOnceWithTheSaturatedResult) {
    kelvo::platform::FakeServices fakes;
    // With a base of 1, -1 or 0.5 the result settles at 1, at plus or minus 1 by the exponent's
    // parity, or at 0, and no message is shown.
    EXPECT_EQ(kelvo::SngRoot(1.0f, 2e9f), 1.0f);
    EXPECT_EQ(kelvo::SngRoot(-1.0f, 16777215.0f), -1.0f);  // odd power
    EXPECT_EQ(kelvo::SngRoot(-1.0f, 1e9f), 1.0f);
    EXPECT_EQ(kelvo::SngRoot(0.5f, 2e9f), 0.0f);
    EXPECT_TRUE(fakes.messageBox->calls.empty());
}

TEST(SngRoot, OverflowShowsTheMessageAndGivesZero) {
    kelvo::platform::FakeServices fakes;
    // Each of the three overflows shows one message and returns 0. The text names the base and the
    // power as given.
    EXPECT_EQ(kelvo::SngRoot(10, 40), 0.0f);
    EXPECT_EQ(kelvo::SngRoot(2, 3e9f), 0.0f);  // exponent beyond 32 bits
    EXPECT_EQ(kelvo::SngRoot(1.5f, 1e9f), 0.0f);
    ASSERT_EQ(fakes.messageBox->calls.size(), 3u);
    const auto& call = fakes.messageBox->calls[0];
    EXPECT_EQ(call.text, "Function SngRoot has failed because of an overflow error using base 10 to the 40 power.");
    EXPECT_EQ(call.title, "Run-Time Error");
    EXPECT_EQ(call.style & kelvo::platform::vbCritical, kelvo::platform::vbCritical);
}

TEST(CrossProduct, IsRightHanded) {
    float x, y, z;
    kelvo::crossProduct(x, y, z, 1, 0, 0, 0, 1, 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(z, 1);
    // (1, 2, 3) x (4, 5, 6) = (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3). The outputs come
    // first, then the left vector, then the right.
    kelvo::crossProduct(x, y, z, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(x, -3);
    EXPECT_EQ(y, 6);
    EXPECT_EQ(z, -3);
}

TEST(SharedTypes, PointLightFaceRegionAndMatrix) {
    kelvo::CPoint3D p;
    kelvo::PointRecord r;
    r.Coord[0] = 1.5f;
    r.Coord[1] = -2;
    r.Coord[2] = 110;
    p.setRecord(r);
    r.Coord[0] = 9;  // the box holds its own copy
    EXPECT_EQ(p.getRecord().Coord[0], 1.5f);
    EXPECT_EQ(p.toString(), "X:1.5, Y:-2,Z:110");

    kelvo::LightSource light;
    light.Kdist = 7;
    light.initialize(1, 2, 3, 255, 128, 0);
    // The shift adds 10 to x and -20 to z of the initial position (1, 2, 3), which gives X2 = 11
    // and z2 = -17.
    light.ShiftLightSource(10, -20);
    EXPECT_EQ(light.Ig, 128.0f);
    EXPECT_EQ(light.X2, 11.0f);
    EXPECT_EQ(light.z2, -17.0f);
    EXPECT_EQ(light.Kdist, 7.0f);  // initialize leaves the attenuation terms

    kelvo::FaceRegionEncap pair;
    EXPECT_EQ(pair.getFace(), nullptr);
    auto face = std::make_shared<Tag>(4);
    pair.setFace(face);
    EXPECT_EQ(pair.getFaceAs<Tag>(), face);

    auto m = kelvo::Matrix4::identity();
    // Element access is one-based as (row, column), so m(4, 1) is m.m[3][0].
    m(4, 1) = 5;
    EXPECT_EQ(m.m[3][0], 5.0f);
    EXPECT_EQ(m(3, 3), 1.0f);
}

TEST(ADTQueue, IsFirstInFirstOutAndRefusesNull) {
    kelvo::ADTQueue q;
    // A null is refused and not added, so the queue stays empty.
    EXPECT_FALSE(q.enqueue(nullptr));
    EXPECT_TRUE(q.isEmpty());
    auto a = std::make_shared<Tag>(1);
    q.enqueue(a);
    q.enqueue(std::make_shared<Tag>(2));
    q.enqueue(std::make_shared<Tag>(3));
    EXPECT_EQ(q.peek(), a);
    EXPECT_EQ(q.dequeue(), a);
    EXPECT_EQ(valueOf(q.dequeue()), 2);
    EXPECT_EQ(valueOf(q.dequeue()), 3);
    // Dequeuing from an empty queue raises error 1, and peeking raises error 2.
    auto e = errorOf([&] { q.dequeue(); });
    EXPECT_EQ(e.number(), 1);
    EXPECT_STREQ(e.what(), "Cannot dequeue from ADTQueue since there are no objects in queue.");
    e = errorOf([&] { q.peek(); });
    EXPECT_EQ(e.number(), 2);
    EXPECT_STREQ(e.what(), "Cannot peek from ADTQueue since there are no objects in queue.");
}

TEST(ADTQueue, CloneSharesTheObjectsAndKeepsTheOriginal) {
    kelvo::ADTQueue q;
    EXPECT_TRUE(q.clone()->isEmpty());
    for (int i = 1; i <= 3; ++i) q.enqueue(std::make_shared<Tag>(i));
    auto c = q.clone();
    // The clone holds the same objects in the same order, yet draining the original leaves the
    // clone's own entries in place.
    for (int i = 1; i <= 3; ++i) {
        auto fromOriginal = q.dequeue();
        EXPECT_EQ(c->dequeue(), fromOriginal);
        EXPECT_EQ(valueOf(fromOriginal), i);
    }
    q.enqueue(std::make_shared<Tag>(9));
    q.emptyQueue();
    EXPECT_TRUE(q.isEmpty());
}

TEST(ADTStack, IsLastInFirstOut) {
    kelvo::ADTStack s;
    // As with the queue, a null push is refused and leaves the size at 0.
    EXPECT_FALSE(s.push(nullptr));
    EXPECT_EQ(s.size(), 0);
    for (int i = 1; i <= 3; ++i) s.push(std::make_shared<Tag>(i));
    EXPECT_EQ(valueOf(s.peek()), 3);
    EXPECT_EQ(s.size(), 3);
    for (int i = 3; i >= 1; --i) {
        EXPECT_EQ(valueOf(s.pop()), i);
        EXPECT_EQ(s.size(), i - 1);
    }
    // Both errors name ADTStack as their source: 1 for pop and 2 for peek.
    auto e = errorOf([&] { s.pop(); });
    EXPECT_EQ(e.number(), 1);
    EXPECT_EQ(e.source(), "ADTStack");
    EXPECT_STREQ(e.what(), "Cannot pop because no items exist in stack");
    e = errorOf([&] { s.peek(); });
    EXPECT_EQ(e.number(), 2);
    EXPECT_STREQ(e.what(), "Cannot peek because no items exist in stack");
    s.emptyStack();
    EXPECT_TRUE(s.isEmpty());
}

}  // namespace
