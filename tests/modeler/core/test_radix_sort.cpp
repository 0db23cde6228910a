/*
 * Tests RadixSort ordering objects by float keys, and the digit extraction of RadixObjNumEncap.
 * Each sort resets one sorter to 8 and adds Key objects tagged with their insertion index, so both
 * key order and tie order can be read back. The tests cover mixed signs, extreme magnitudes, ties,
 * negative zero and the refusal of an infinite key.
 */
#include <gtest/gtest.h>

#include "modeler/core/RadixSort.h"
#include "platform/Error.h"

using namespace kelvo::modeler;

namespace {

// Carries the key and its insertion index so the tests can see how ties are ordered.
struct Key : kelvo::Object {
    explicit Key(float v, int id = 0) : value(v), id(id) {}
    float value;
    int id;
};

std::vector<std::shared_ptr<Key>> sorted(RadixSort& sorter, const std::vector<float>& keys) {
    // Reset before every use so a reused sorter starts empty; the tests rely on this when one
    // sorter serves many cases.
    sorter.reset(8);
    for (std::size_t i = 0; i < keys.size(); ++i)
        sorter.addObject(std::make_shared<Key>(keys[i], static_cast<int>(i)), keys[i]);
    std::vector<std::shared_ptr<Key>> out;
    // getSortedObjects returns base Object pointers; the cast recovers the Key each test added.
    for (const auto& o : sorter.getSortedObjects()) out.push_back(std::static_pointer_cast<Key>(o));
    return out;
}

std::vector<float> values(const std::vector<std::shared_ptr<Key>>& items) {
    std::vector<float> out;
    for (const auto& k : items) out.push_back(k->value);
    return out;
}

std::vector<int> ids(const std::vector<std::shared_ptr<Key>>& items) {
    std::vector<int> out;
    for (const auto& k : items) out.push_back(k->id);
    return out;
}

}  // namespace

TEST(RadixSort, OrdersBySignedKey) {
    struct Case { std::vector<float> keys, want; };
    const Case cases[] = {
        {{5, 123, 0.5f, 0.05f}, {0.05f, 0.5f, 5, 123}},
        {{-0.32f, -0.35f, -0.1f}, {-0.35f, -0.32f, -0.1f}},
        {{-15, -12, -3}, {-15, -12, -3}},
        {{2, -1, 0, -7, 3}, {-7, -1, 0, 2, 3}},
        {{1.5f, 1.25f}, {1.25f, 1.5f}},
        {{7, -1e30f, 0.25f, 1e30f, -3}, {-1e30f, -3, 0.25f, 7, 1e30f}},  // an empty solid's key
        {{3e38f, 1}, {1, 3e38f}},
    };
    RadixSort sorter;  // one sorter reused, as the main window does
    for (const Case& c : cases) EXPECT_EQ(values(sorted(sorter, c.keys)), c.want);
}

TEST(RadixSort, TiesAndSides) {
    RadixSort sorter;
    // Equal positive keys keep insertion order, while equal negative keys come out reversed.
    EXPECT_EQ(ids(sorted(sorter, {4, 4, 4})), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ids(sorted(sorter, {-4, -4, -4})), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(ids(sorted(sorter, {0.0000000002f, 0.0000000001f})), (std::vector<int>{0, 1}));  // equal to 9 places
    const auto negZero = sorted(sorter, {-0.0f, -1});
    // Negative zero sorts after -1, as any key above it would.
    EXPECT_EQ(ids(negZero), (std::vector<int>{1, 0}));

    RadixSort single;
    EXPECT_EQ(ids(sorted(single, {1, -1})), (std::vector<int>{1, 0}));
    EXPECT_FALSE(single.hasBucketSets());
    // An infinite key is refused with kelvo::Error rather than placed.
    EXPECT_THROW(single.addObject(std::make_shared<Key>(0), std::numeric_limits<float>::infinity()), kelvo::Error);
}

TEST(RadixSort, ItemDigits) {
    RadixObjNumEncap item;
    // 123 has three integer digits, so the returned position is 8 + 3 = 11, and the value is
    // scaled to 0.123.
    EXPECT_EQ(item.initialize(nullptr, 123, 8), 11);
    EXPECT_NEAR(item.scaledMagnitude(), 0.123f, 1e-6);
    EXPECT_EQ(item.getRadixValue(9), 3);   // units
    EXPECT_EQ(item.getRadixValue(11), 1);  // hundreds
    EXPECT_EQ(item.getRadixValue(12), 0);
    // A value below 1 has no integer digits and stays at 8, as does zero.
    EXPECT_EQ(item.initialize(nullptr, 0.5f, 8), 8);
    EXPECT_EQ(item.scaledMagnitude(), 0.5f);
    EXPECT_EQ(item.getRadixValue(8), 5);   // first decimal
    EXPECT_EQ(item.initialize(nullptr, 0, 8), 8);
}
