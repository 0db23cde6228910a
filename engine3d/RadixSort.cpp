#include "engine3d/RadixSort.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine3d/shared/SharedMath.h"

namespace kelvo::engine {

namespace {
// Places of m whose digits are exact: m has 24 significant bits and m * 10^j needs 24 + 2.33 j
// bits, which a long double holds up to j = 17. Deeper places read 0.
constexpr int32_t kExactPlaces = 17;
}  // namespace

int32_t RadixObjNumEncap::initialize(ObjectRef o, float value, int16_t precision) {
    object_ = std::move(o);
    value_ = value;
    m_ = std::isnan(value) ? 0.0f : std::fabs(value);
    infinite_ = std::isinf(m_);
    if (infinite_) {  // beyond every finite key; it does not widen the others' digits
        n_ = precision;
        return n_;
    }
    if (std::floor(m_) == 0) {
        n_ = precision;
        return n_;
    }
    int32_t d = 0;
    do {
        ++d;
        m_ = float(double(m_) * 0.1);
    } while (std::floor(m_) != 0);
    n_ = d + precision;
    return n_;
}

void RadixObjNumEncap::pushPrecision(int32_t precision) {
    if (n_ < precision && !infinite_) m_ = float(double(m_) * kelvo::SngRoot(0.1f, float(precision - n_)));
}

void RadixObjNumEncap::digits(uint8_t* out, int32_t K) const {
    if (infinite_) {
        std::fill(out, out + K + 1, uint8_t(9));
        return;
    }
    if (n_ < 0) return;
    std::fill(out, out + n_ + 1, uint8_t(0));
    // Index i is the decimal place n - i + 1 of m. Each digit comes from the exact product
    // m * 10^j; reading it from a product rounded to float would let 0.7f read as "0.6999..."
    // at one place and "7.0" at the next, and sort 7 below 6.1.
    long double p = m_;
    for (int32_t j = 0; j <= std::min(n_, kExactPlaces - 1); ++j) {
        const long double next = p * 10;
        out[n_ - j] = uint8_t(std::clamp<long double>(std::floor(next) - 10 * std::floor(p), 0, 9));
        p = next;
    }
}

int32_t RadixObjNumEncap::getRadixValue(int32_t index) const {
    if (index < 0 || index > n_) return 0;
    std::vector<uint8_t> all(std::size_t(n_) + 1);
    digits(all.data(), n_);
    return all[std::size_t(index)];
}

void RadixSort::reset(int16_t precision) {
    largestNonNegative_ = largestNegative_ = 0;
    precision_ = precision;
    nonNegative_.clear();
    negative_.clear();
}

void RadixSort::addObject(ObjectRef obj, float value) {
    const bool negative = value < 0;
    auto& list = negative ? negative_ : nonNegative_;
    auto& largest = negative ? largestNegative_ : largestNonNegative_;
    list.emplace_back();
    largest = std::max(largest, list.back().initialize(std::move(obj), value, precision_));
}

void RadixSort::sortList(std::vector<RadixObjNumEncap>& list, int32_t K, bool nonNegative) {
    const std::size_t count = list.size();
    if (count < 2) return;
    for (auto& item : list) item.pushPrecision(K);

    // Digits 0..K of every item, then one stable counting pass per digit index from the lowest:
    // the same order as the bucket passes of a decimal radix sort.
    const std::size_t width = std::size_t(K) + 1;
    digits_.assign(count * width, 0);
    for (std::size_t k = 0; k < count; ++k) list[k].digits(&digits_[k * width], K);
    order_.resize(count);
    scratch_.resize(count);
    for (std::size_t k = 0; k < count; ++k) order_[k] = uint32_t(k);
    for (std::size_t i = 0; i < width; ++i) {
        std::size_t start[11] = {};
        for (std::size_t k = 0; k < count; ++k) ++start[digits_[k * width + i] + 1];
        bool oneBucket = false;
        for (int d = 0; d < 10; ++d) {
            if (start[d + 1] == count) oneBucket = true;
            start[d + 1] += start[d];
        }
        if (oneBucket) continue;  // every item has this digit: the pass keeps the order
        for (std::size_t k = 0; k < count; ++k) {
            const uint32_t item = order_[k];
            scratch_[start[digits_[item * width + i]]++] = item;
        }
        order_.swap(scratch_);
    }
    // Negative keys: descending magnitude, which reverses equal keys too.
    if (!nonNegative) std::reverse(order_.begin(), order_.end());
    sorted_.clear();
    sorted_.reserve(count);
    for (uint32_t item : order_) sorted_.push_back(std::move(list[item]));
    list.swap(sorted_);
}

void RadixSort::getSortedObjects(std::vector<ObjectRef>& out) {
    sortList(nonNegative_, largestNonNegative_, true);
    sortList(negative_, largestNegative_, false);
    out.clear();
    out.reserve(negative_.size() + nonNegative_.size());
    for (const auto& item : negative_) out.push_back(item.getObject());
    for (const auto& item : nonNegative_) out.push_back(item.getObject());
}

std::vector<ObjectRef> RadixSort::getSortedObjects() {
    std::vector<ObjectRef> out;
    getSortedObjects(out);
    return out;
}

}  // namespace kelvo::engine
