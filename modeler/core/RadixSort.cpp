/*
 * Each key is wrapped with its magnitude scaled below 1 and a digit count, so its decimals can be
 * read from the least significant place upward. addObject splits keys by sign and tracks the
 * longest digit count on each side. getSortedObjects sorts both sides by magnitude with sortItems
 * and lists the negatives first. sortItems moves the items between two alternating sets of ten
 * queues, one pass per digit.
 */
#include "modeler/core/RadixSort.h"

#include <cmath>

#include "platform/Error.h"

namespace kelvo::modeler {

namespace {
// From 2^24 on a single has no fractional bits, so every further digit is 0.
constexpr float kNoFraction = 16777216.0f;
}

int32_t RadixObjNumEncap::initialize(kelvo::ObjectRef o, float value, int16_t precision) {
    heldObject_ = std::move(o);
    keyValue_ = value;
    scaledMagnitude_ = value < 0 ? -value : value;
    // Divides by 10 until the integer part is 0. For example, 123.4 becomes 0.1234 after 3 steps,
    // so d = 3 and, with precision 8, digitCount is 11. A key such as 0.5 gives d = 0.
    int32_t d = 0;
    while (std::floor(scaledMagnitude_) != 0) {
        scaledMagnitude_ = scaledMagnitude_ * 0.1f;
        ++d;
    }
    digitCount_ = d + precision;
    return digitCount_;
}

int RadixObjNumEncap::getRadixValue(int32_t index) const {
    // An index outside the digits reads 0, which pads shorter keys with zeros.
    if (index > digitCount_ || index < 0) return 0;
    float v = scaledMagnitude_;
    // Shifts left (digitCount - index) places and takes the first fractional digit. For 0.1234
    // with 11 digits, index 11 shifts 0 places and reads 1 (the hundreds); index 9 shifts 2 places
    // to 12.34 and reads 3 (the units).
    for (int32_t i = 0; i < digitCount_ - index; ++i) {
        v = v * 10.0f;
        // From 2^24 on the fraction is exactly 0, so 0 is the digit.
        if (v >= kNoFraction) return 0;
    }
    const float f = v - std::floor(v);
    return static_cast<int>(std::floor(10.0f * f));
}

void RadixObjNumEncap::pushPrecision(int32_t precision) {
    if (digitCount_ < precision) {
        // Rescales so every item shares the digit count K. For example, 0.1234 with 3 digits
        // pushed to 5 becomes 0.001234, so the same index reads the same place value in every
        // item.
        scaledMagnitude_ = scaledMagnitude_ * kelvo::powerSingle(0.1f, static_cast<float>(precision - digitCount_));
        digitCount_ = precision;
    }
}

// The queue sets are kept across resets; only the items and the maximums are cleared.
void RadixSort::reset(int16_t precision) {
    maxDigitsNonNegative_ = 0;
    maxDigitsNegative_ = 0;
    precision_ = precision;
    nonNegativeItems_.clear();
    negativeItems_.clear();
}

void RadixSort::addObject(kelvo::ObjectRef obj, float value) {
    if (!std::isfinite(value)) kelvo::raise(5, "RadixSort.addObject", "A sort key must be a finite number.");
    auto item = std::make_shared<RadixObjNumEncap>();
    const int32_t digits = item->initialize(std::move(obj), value, precision_);
    if (value >= 0) {
        nonNegativeItems_.push_back(item);
        maxDigitsNonNegative_ = std::max(maxDigitsNonNegative_, digits);
    } else {
        negativeItems_.push_back(item);
        maxDigitsNegative_ = std::max(maxDigitsNegative_, digits);
    }
}

std::vector<kelvo::ObjectRef> RadixSort::getSortedObjects() {
    // Both sides are sorted by magnitude. The negatives come back with the largest magnitude
    // first, which is ascending signed order.
    nonNegativeItems_ = sortItems(nonNegativeItems_, maxDigitsNonNegative_, true);
    negativeItems_ = sortItems(negativeItems_, maxDigitsNegative_, false);
    std::vector<kelvo::ObjectRef> out;
    out.reserve(negativeItems_.size() + nonNegativeItems_.size());
    for (const auto& item : negativeItems_) out.push_back(item->getObject());
    for (const auto& item : nonNegativeItems_) out.push_back(item->getObject());
    return out;
}

RadixSort::Items RadixSort::sortItems(const Items& items, int32_t K, bool ascending) {
    if (items.size() <= 1) return items;
    // The twenty queues are made on first use and only emptied on later sorts.
    if (!bucketSets_) {
        bucketSets_.emplace();
        for (auto& set : *bucketSets_)
            for (auto& q : set) q = std::make_shared<kelvo::ADTQueue>();
    } else {
        for (auto& set : *bucketSets_)
            for (auto& q : set) q->emptyQueue();
    }
    for (const auto& item : items) item->pushPrecision(K);

    int from = 0;  // the set the items sit in after the last pass
    auto drain = [](kelvo::ADTQueue& q) {
        std::vector<std::shared_ptr<RadixObjNumEncap>> out;
        while (!q.isEmpty()) out.push_back(std::static_pointer_cast<RadixObjNumEncap>(q.dequeue()));
        return out;
    };
    // K + 1 passes read digits 0 to K, so the units place at precision + 1 is included.
    for (int32_t i = 0; i <= K; ++i) {
        // Pass 0 fills set 0 from the input. Each later pass drains set `from` in bucket order
        // into the other set, which keeps items with equal digits in their earlier order.
        const int to = i == 0 ? 0 : 1 - from;
        auto& target = (*bucketSets_)[static_cast<std::size_t>(to)];
        auto place = [&](const std::shared_ptr<RadixObjNumEncap>& item) {
            target[static_cast<std::size_t>(item->getRadixValue(i))]->enqueue(item);
        };
        if (i == 0) {
            for (const auto& item : items) place(item);
        } else {
            for (auto& q : (*bucketSets_)[static_cast<std::size_t>(from)])
                for (const auto& item : drain(*q)) place(item);
        }
        from = to;
    }

    Items out;
    out.reserve(items.size());
    auto& last = (*bucketSets_)[static_cast<std::size_t>(from)];
    if (ascending) {
        for (auto& q : last)
            for (const auto& item : drain(*q)) out.push_back(item);
    } else {
        // Buckets are read from 9 down to 0, each one back to front. That gives descending
        // magnitude, and it is why equal negative keys come out reversed.
        for (int b = 9; b >= 0; --b) {
            auto bucket = drain(*last[static_cast<std::size_t>(b)]);
            out.insert(out.end(), bucket.rbegin(), bucket.rend());
        }
    }
    return out;
}

}  // namespace kelvo::modeler
