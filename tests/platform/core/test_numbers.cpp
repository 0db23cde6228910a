/*
 * Checks the number helpers. Rounding goes to the nearest whole, with halves going to the even
 * neighbour, and Int floors toward minus infinity. Single texts use at most seven significant
 * digits and Double texts at most fifteen. Large or tiny values switch to an E exponent with a
 * sign and at least two digits. The decimal point stays a period even when the C library's locale
 * uses a comma.
 */
#include <gtest/gtest.h>

#include "platform/Numbers.h"
#include "tests/platform/core/CommaLocale.h"

#include <cstdio>

namespace {

TEST(Numbers, NearestRoundsHalvesToEvenAndIntFloors) {
    EXPECT_EQ(kelvo::nearestLong(2.5), 2);
    EXPECT_EQ(kelvo::nearestLong(3.5), 4);
    EXPECT_EQ(kelvo::nearestLong(-2.5), -2);
    EXPECT_EQ(kelvo::nearestInt(-0.5), 0);
    EXPECT_EQ(kelvo::Int(-1.5), -2);
    EXPECT_EQ(kelvo::Int(1.999), 1);
}

TEST(Numbers, SingleText) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {110.0f, "110"},        {0.5f, "0.5"},          {-1.25f, "-1.25"},     {0.0f, "0"},
        {-0.0f, "0"},           {0.1f, "0.1"},          {3.14159265f, "3.141593"},
        {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"}, {1e10f, "1E+10"},
        {-2.5e-7f, "-2.5E-07"}, {0.0001f, "0.0001"},    {0.00001f, "1E-05"},  {190.0f, "190"},
        {9999999.5f, "1E+07"},  {1e38f, "1E+38"},        {65536.5f, "65536.5"},
    };
    // 9999999.5 has eight digits, so at seven significant digits it rounds up to 1E+07 and takes
    // the exponent form; 12345678 goes the same way, while -0 loses its sign.
    for (const auto& c : cases) EXPECT_EQ(kelvo::singleText(c.value), c.text) << c.value;
}

TEST(Numbers, DoubleText) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {110.0, "110"}, {0.1, "0.1"}, {1.0 / 3.0, "0.333333333333333"}, {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"}, {-1e-300, "-1E-300"}, {0.1f, "0.100000001490116"},
    };
    for (const auto& c : cases) EXPECT_EQ(kelvo::doubleText(c.value), c.text) << c.value;
}

TEST(Numbers, TextsKeepAPeriodUnderACommaLocale) {
    const kelvo::tests::CommaDecimalLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a comma decimal point can be set up here";
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 110.5);
    // Without this check, a locale that failed to take hold would let the period tests below pass
    // for the wrong reason.
    ASSERT_STREQ(printed, "110,5");  // the locale really is in force

    EXPECT_EQ(kelvo::singleText(110.5f), "110.5");
    EXPECT_EQ(kelvo::singleText(-2.5e-7f), "-2.5E-07");
    EXPECT_EQ(kelvo::singleText(1234567.0f), "1234567");
    EXPECT_EQ(kelvo::doubleText(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(kelvo::doubleText(1.5e20), "1.5E+20");
}

}  // namespace
