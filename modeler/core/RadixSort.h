#pragma once
// Decimal least-significant-digit radix sort of objects by a real key, through
// ten queues per pass; the main window orders its solids by depth with it.
// Keys are compared to `precision` + 1 decimal places; equal non-negative keys
// keep the order added, equal negative keys come out reversed.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "modeler/core/SharedTypes.h"

namespace kelvo::modeler {

class RadixObjNumEncap : public kelvo::Object {
public:
    // Returns the digit count: integer digits of the key + precision.
    int32_t initialize(kelvo::ObjectRef o, float value, int16_t precision);
    const kelvo::ObjectRef& getObject() const { return heldObject_; }
    // Digit `index` (0 = the decimal at place precision + 1, precision + 1 = units).
    int getRadixValue(int32_t index) const;
    float getValue() const { return keyValue_; }
    void pushPrecision(int32_t precision);
    int32_t digitCount() const { return digitCount_; }
    float scaledMagnitude() const { return scaledMagnitude_; }

private:
    kelvo::ObjectRef heldObject_;
    float keyValue_ = 0;
    float scaledMagnitude_ = 0;
    int32_t digitCount_ = 0;
};

class RadixSort {
public:
    RadixSort() { reset(8); }
    void reset(int16_t precision);
    // Any finite key; raises error 5 for infinities and NaN.
    void addObject(kelvo::ObjectRef obj, float value);
    // The objects by ascending signed key.
    std::vector<kelvo::ObjectRef> getSortedObjects();
    bool hasBucketSets() const { return bucketSets_.has_value(); }

private:
    using Items = std::vector<std::shared_ptr<RadixObjNumEncap>>;
    using Buckets = std::array<std::shared_ptr<kelvo::ADTQueue>, 10>;
    Items sortItems(const Items& items, int32_t K, bool ascending);

    int32_t maxDigitsNonNegative_ = 0;
    int32_t maxDigitsNegative_ = 0;
    int16_t precision_ = 8;
    Items nonNegativeItems_;
    Items negativeItems_;
    std::optional<std::array<Buckets, 2>> bucketSets_;
};

}  // namespace kelvo::modeler
