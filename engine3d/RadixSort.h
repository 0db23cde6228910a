#pragma once
// A decimal radix sort of objects by a real key: negative keys first, then non-negative ones,
// ascending overall. Equal non-negative keys keep the order they were added in; equal negative
// keys come out reversed. Keys count only to `precision` decimal places and to what a float
// holds after the digits are lined up, so keys that differ further down compare equal.
// A NaN key sorts as 0; an infinite key beyond every finite key of its sign.
#include <cstdint>
#include <vector>

#include "platform/Object.h"

namespace kelvo::engine {

// One item of the sort: the object, its key, and the working magnitude and digit count.
class RadixObjNumEncap {
public:
    // Returns the digit count n: the key's integer digits plus the precision.
    int32_t initialize(ObjectRef o, float value, int16_t precision);
    const ObjectRef& getObject() const { return object_; }
    // The decimal digit at a digit index (0 outside 0..n); index n is the leading one.
    int32_t getRadixValue(int32_t index) const;
    float getValue() const { return value_; }
    // Lines the magnitude up with a longer key of `precision` digits.
    void pushPrecision(int32_t precision);
    int32_t digitCount() const { return n_; }
    // Digits n down to 0 into out[n]..out[0]; an infinite key reads all nines up to out[K].
    void digits(uint8_t* out, int32_t K) const;
    // The number digits K..0 spell (K at most 18).
    uint64_t digitValue(int32_t K) const;

private:
    // floor(m * 10^17): the first 17 decimal places of m, exactly.
    uint64_t exactPlaces() const;

    ObjectRef object_;
    float value_ = 0;
    float m_ = 0;
    int32_t n_ = 0;
    bool infinite_ = false;
};

class RadixSort : public Object {
public:
    RadixSort() { reset(8); }
    void reset(int16_t precision);
    void addObject(ObjectRef obj, float value);
    std::vector<ObjectRef> getSortedObjects();
    // The same into `out` (cleared first), reusing its storage.
    void getSortedObjects(std::vector<ObjectRef>& out);
    int16_t precision() const { return precision_; }

private:
    void sortList(std::vector<RadixObjNumEncap>& list, int32_t K, bool nonNegative);

    int32_t largestNonNegative_ = 0, largestNegative_ = 0;
    int16_t precision_ = 8;
    std::vector<RadixObjNumEncap> nonNegative_, negative_;
    // Working storage of the passes, kept between sorts.
    std::vector<uint8_t> digits_;
    std::vector<uint32_t> order_, scratch_;
    std::vector<uint64_t> keys_;
    std::vector<RadixObjNumEncap> sorted_;
};

}  // namespace kelvo::engine
