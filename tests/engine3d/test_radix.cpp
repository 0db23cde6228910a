/*
 * Tests RadixSort, which takes objects with float keys and returns them in ascending key order at
 * a chosen decimal precision. Equal non-negative keys keep their insertion order and equal
 * negative keys come out reversed. Non-finite keys must not hang the sort, and RadixObjNumEncap's
 * digit extraction is checked on its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine3d/RadixSort.h"

namespace {

using namespace kelvo::engine;

// Carries the insertion index so the output order can be read back as ids.
struct Keyed : kelvo::Object {
    Keyed(float k, int id) : key(k), id(id) {}
    float key;
    int id;
};

// Sorts keys 0..n-1 and returns the ids in output order.
std::vector<int> sortedIds(const std::vector<float>& keys, int16_t precision = 8) {
    RadixSort sorter;
    // The precision is the number of digits kept after the decimal point; reset must precede
    // addObject.
    sorter.reset(precision);
    for (std::size_t k = 0; k < keys.size(); ++k) sorter.addObject(std::make_shared<Keyed>(keys[k], int(k)), keys[k]);
    std::vector<int> ids;
    for (const auto& o : sorter.getSortedObjects()) ids.push_back(std::static_pointer_cast<Keyed>(o)->id);
    return ids;
}

TEST(RadixSort, OrdersBySignedKey) {
    struct Case {
        std::vector<float> keys;
        std::vector<int> order;
    } cases[] = {
        {{3.5f, -2, 0, -10, 7}, {3, 1, 2, 0, 4}},
        {{-1.5f, -1.2f, -1.8f}, {2, 0, 1}},
        {{5, 5, 1}, {2, 0, 1}},               // equal non-negative keys keep their order
        {{-5, -5, -1}, {1, 0, 2}},            // equal negative keys come out reversed
        {{100.0000001f, 100.0f}, {0, 1}},     // beyond a float's digits: equal
        {{0.05f, 123456, 9, 10, 0.5f}, {0, 4, 2, 3, 1}},
        {{4}, {0}},
        {{}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(sortedIds(c.keys), c.order);
}

TEST(RadixSort, NonFiniteKeysSortWithoutHanging) {
    const float inf = std::numeric_limits<float>::infinity();
    // The expected order is -inf, -1, NaN, 3, 1000, inf, so NaN lands after -1 and before 3.
    EXPECT_EQ(sortedIds({inf, 3, -inf, -1, std::nanf(""), 1000}), (std::vector<int>{2, 3, 4, 1, 5, 0}));
}

TEST(RadixSort, AgreesWithAStableSortAtEveryPrecision) {
    std::vector<float> keys;
    // (k * 7919) % 1000 runs from 0 to 999, which gives keys from -60 to about 82.7.
    for (int k = 0; k < 500; ++k) keys.push_back(float((k * 7919) % 1000) / 7.0f - 60.0f);
    keys.push_back(7);  // reads "0.6999..." from a float; must still sort above 6.14
    keys.push_back(6.142857f);
    std::vector<int> expected(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) expected[k] = int(k);
    // stable_sort gives the reference order, and the loop below reverses each run of equal
    // negative keys to match the sorter.
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    // Equal negative keys come out reversed.
    for (auto first = expected.begin(); first != expected.end();) {
        auto last = std::find_if(first, expected.end(), [&](int id) { return keys[id] != keys[*first]; });
        if (keys[*first] < 0) std::reverse(first, last);
        first = last;
    }
    for (int16_t precision : {8, 15, 20})  // 20 takes more digits than one 64-bit number holds
        EXPECT_EQ(sortedIds(keys, precision), expected) << precision;
    const std::vector<float> few(keys.begin(), keys.begin() + 20);
    // Twenty keys that differ already at 8 digits must sort the same at 20 digits.
    EXPECT_EQ(sortedIds(few, 20), sortedIds(few, 8));
}

TEST(RadixObjNumEncap, DigitsReadFromTheLeadingPlace) {
    RadixObjNumEncap item;
    // 123.5 at precision 2 reads as the digits 1 2 3 5 0, so the count is 3 + 2 = 5. Place 5 is
    // the leading digit and place 1 the last, while places outside 1 to 5 give 0.
    EXPECT_EQ(item.initialize(nullptr, 123.5f, 2), 5);  // three integer digits + precision
    EXPECT_EQ(item.getRadixValue(5), 1);
    EXPECT_EQ(item.getRadixValue(4), 2);
    EXPECT_EQ(item.getRadixValue(3), 3);
    EXPECT_EQ(item.getRadixValue(2), 5);
    EXPECT_EQ(item.getRadixValue(6), 0);
    EXPECT_EQ(item.getRadixValue(-1), 0);
}

}  // namespace
