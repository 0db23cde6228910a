/*
 * Checks the modeler's angle helpers against fixed expectations: the two-argument arctangent with
 * its optional half turn, the inverse sine and cosine and where they refuse input, a 2-D vector's
 * polar form, and the winding guessed from a run of screen clicks. Each case table prints its
 * inputs on failure.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "modeler/core/Orientation.h"
#include "modeler/core/Trigonometry.h"
#include "platform/Error.h"

using namespace kelvo::modeler;

TEST(Arctan, HalfAndFullTurns) {
    struct Case { float y, x; bool addPi; float want; };
    // For (-1, -1) the plain result is atan(1) = 0.785, and with addPi a half turn is added: 0.785
    // + 3.142 = 3.927. With y = 1 and x near or at 0 the answer is pi/2 either way.
    const Case cases[] = {
        {1, 0.005f, true, 1.5707963f},  {1, 0.005f, false, 1.5707963f}, {0, 0, false, 1.5707963f},
        {-1, 0.005f, true, -1.5707963f}, {-1, -1, true, 3.9269908f},    {-1, -1, false, 0.7853982f},
        {1, 1, true, 0.7853982f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Arctan::arcTan2(c.y, c.x, c.addPi), c.want) << c.y << "," << c.x << "," << c.addPi;
}

TEST(TrigFunctions, ValuesAndFailuresAtTheEnds) {
    EXPECT_FLOAT_EQ(TrigFunctions::arcSin(0.5f), 0.5235988f);
    EXPECT_FLOAT_EQ(TrigFunctions::arcCos(0.5f), 1.0471976f);
    EXPECT_FLOAT_EQ(TrigFunctions::arcCos(0), 1.5707964f);
    // Both raise already at exactly 1 and -1, not only outside that range.
    for (float x : {1.0f, -1.0f, 1.5f}) {
        EXPECT_THROW(TrigFunctions::arcSin(x), kelvo::Error) << x;
        EXPECT_THROW(TrigFunctions::arcCos(x), kelvo::Error) << x;
    }
}

TEST(Vector2D, PolarFormKeepsXNonNegative) {
    Vector2D v;
    v.initializeXY(-3, 4);
    // (-3, 4) comes back as (3, -4): the vector is turned round so that x is not negative.
    EXPECT_NEAR(v.getX(), 3, 1e-5);
    EXPECT_NEAR(v.getY(), -4, 1e-5);
    v.initializeXY(0, 0);
    EXPECT_FLOAT_EQ(v.getAngle(), 1.5707963f);
    EXPECT_EQ(v.getAmplitude(), 0);
}

TEST(Orientation2D, GuessFromClicks) {
    struct Case { std::vector<std::pair<float, float>> clicks; int32_t guess; };
    const Case cases[] = {
        {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, CounterClockwise},  // sum -pi/2
        {{{0, 0}, {0, 100}, {100, 100}, {100, 0}}, Unknown},           // sum 0
        {{{0, 100}, {0, 0}}, Clockwise},                               // going up on the screen
        {{{5, 5}, {5, 5}}, Clockwise},                                 // the same point twice: +pi/2
        {{{5, 5}}, Unknown},                                           // one click records only
    };
    for (const Case& c : cases) {
        Orientation2D o;
        for (auto [x, y] : c.clicks) o.addAngle(x, y);
        EXPECT_EQ(o.getOrientation(), c.guess);
    }
    Orientation2D down;
    down.addAngle(0, 0);
    down.addAngle(0, 100);
    EXPECT_TRUE(down.isCounterClockWise());  // -pi/2 going down
}
