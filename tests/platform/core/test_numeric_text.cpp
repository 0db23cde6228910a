/*
 * Checks how typed text becomes numbers. readWhole, readSingle and readNumber accept surrounding
 * spaces, a sign, a period as decimal point, an E exponent and &H or &O prefixes. They give no
 * value for anything else, for text beyond the target's range, or for a comma decimal point even
 * under a comma locale. Whole numbers round halves to even. leadingNumber reads just the number at
 * the start of a text and gives 0 when none is there.
 */
#include "platform/NumericText.h"
#include "platform/Numbers.h"
#include "tests/platform/core/CommaLocale.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace kelvo::platform;

namespace {

struct WholeCase {
    const char* text;
    std::optional<int32_t> expected;
};

TEST(NumericText, WholeNumbersReadWithOneRule) {
    const WholeCase cases[] = {
        {"12", 12},          {"  12  ", 12},      {"-7", -7},          {"+7", 7},
        {"2.5", 2},          {"3.5", 4},          {"-2.5", -2},        {"1e3", 1000},
        {"1E+3", 1000},      {".5", 0},           {"1.5", 2},          {"&H10", 16},
        {"&hff", 255},       {"&O17", 15},        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        // refused
        {"", std::nullopt},  {"   ", std::nullopt}, {"0,5", std::nullopt}, {"12abc", std::nullopt},
        {"1x", std::nullopt}, {"-", std::nullopt},  {".", std::nullopt},   {"1e", std::nullopt},
        {"1 2", std::nullopt}, {"&H", std::nullopt}, {"&HG", std::nullopt}, {"&O8", std::nullopt},
        {"1,000", std::nullopt}, {"$5", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
        {"0x10", std::nullopt}, {"2147483648", std::nullopt}, {"-2147483649", std::nullopt},
        {"1e400", std::nullopt}, {"\xd9\xa3", std::nullopt},
    };
    // Input goes through QString::fromUtf8, so multi-byte cases reach the reader as decoded
    // characters.
    for (const auto& c : cases)
        EXPECT_EQ(readWhole(QString::fromUtf8(c.text)), c.expected) << '"' << c.text << '"';
}

TEST(NumericText, RealsAreNearestSingleAndRefusedBeyondItsRange) {
    EXPECT_EQ(readSingle(u"0.1"), 0.1f);
    EXPECT_EQ(readSingle(u"2.5"), 2.5f);
    EXPECT_EQ(readSingle(u" -1.5e2 "), -150.0f);
    EXPECT_EQ(readSingle(u"&H10"), 16.0f);
    // FLT_MAX spelled out reads back as itself, while 3.5e38 and -1e39 lie past the float range
    // and give no value.
    EXPECT_EQ(readSingle(u"3.4028234e38"), FLT_MAX);
    EXPECT_FALSE(readSingle(u"3.5e38"));
    EXPECT_FALSE(readSingle(u"-1e39"));
    EXPECT_FALSE(readSingle(u"0,5"));
    EXPECT_FALSE(readSingle(u""));
    EXPECT_EQ(readNumber(u"1e300"), 1e300);
}

TEST(NumericText, WhatABoxShowsReadsBack) {
    // Each value goes through singleText and back; EXPECT_FLOAT_EQ allows a few units in the last
    // place, since seven digits cannot rebuild every float exactly.
    for (float v : {0.0f, -2.5f, 0.1f, 1.0f / 3.0f, 12345678.0f, 1e20f, 1.5e-7f, FLT_MAX, -FLT_MAX}) {
        const auto back = readSingle(QString::fromStdString(kelvo::singleText(v)));
        ASSERT_TRUE(back) << kelvo::singleText(v);
        EXPECT_FLOAT_EQ(*back, v);
    }
    // Infinity has a text, but reading that text gives no value.
    EXPECT_FALSE(readSingle(QString::fromStdString(kelvo::singleText(INFINITY))));  // must be retyped
}

TEST(NumericText, ReadingIgnoresACommaLocale) {
    const kelvo::tests::CommaDecimalLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a comma decimal point can be set up here";
    EXPECT_EQ(readNumber(u"2.5"), 2.5);
    EXPECT_EQ(readSingle(u"-1.25e2"), -125.0f);
    EXPECT_EQ(readWhole(u"3.5"), 4);
    EXPECT_FALSE(readNumber(u"2,5"));
    const auto back = readSingle(QString::fromStdString(kelvo::singleText(0.1f)));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, 0.1f);
}

}  // namespace

TEST(LeadingNumber, ReadsTheNumberAtTheStartAndIgnoresTheRest) {
    const std::pair<const char*, double> cases[] = {
        {"12abc", 12},  {"  -3.5e2x", -350}, {"abc", 0},  {"", 0},   {"7e", 7},
        {".5kg", 0.5},  {"+4 5", 4},         {"-", 0},    {"1.", 1}, {"2147483648", 2147483648.0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(kelvo::platform::leadingNumber(QString::fromLatin1(text)), expected) << text;
}
