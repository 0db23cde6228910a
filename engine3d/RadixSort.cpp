#include "engine3d/RadixSort.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine3d/shared/SharedMath.h"

namespace kelvo::engine {

namespace {
// Places of m whose digits are exact: m has 24 significant bits and m * 10^j needs 24 + 2.33 j
// bits, which a long double holds up to j = 17. Deeper places read 0.
constexpr int32_t kExactPlaces = 17;

constexpr auto kPowersOfTen = [] {
    std::array<uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
    return p;
}();
// Digit indexes 0..K fit one 64-bit number up to this K.
constexpr int32_t kLargestPackedK = 18;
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

uint64_t RadixObjNumEncap::exactPlaces() const {
    int exponent = 0;
    const float fraction = std::frexp(m_, &exponent);
    const auto mant = static_cast<unsigned __int128>(static_cast<uint32_t>(std::ldexp(fraction, 24)));
    const int shift = 24 - exponent;
    constexpr uint64_t kTenTo17 = 100000000000000000ULL;
    return shift >= 128 ? 0 : static_cast<uint64_t>((mant * kTenTo17) >> shift);
}

uint64_t RadixObjNumEncap::digitValue(int32_t K) const {
    if (infinite_) return kPowersOfTen[K + 1] - 1;
    if (n_ < 0) return 0;
    const uint64_t places = exactPlaces();
    const int32_t used = n_ + 1;  // places 1..n + 1 stand at indexes n..0
    return used <= kExactPlaces ? places / kPowersOfTen[kExactPlaces - used]
                                : places * kPowersOfTen[used - kExactPlaces];
}

void RadixObjNumEncap::digits(uint8_t* out, int32_t K) const {
    if (infinite_) {
        std::fill(out, out + K + 1, uint8_t(9));
        return;
    }
    if (n_ < 0) return;
    std::fill(out, out + n_ + 1, uint8_t(0));
    // Index i is the decimal place n - i + 1 of m. The digits are those of the exact value of m
    // (reading each from a product rounded to float would let 0.7f read "0.6999..." at one
    // place and "7.0" at the next, and sort 7 below 6.1). m = mant * 2^-shift with m < 1, so
    // floor(m * 10^17) = (mant * 10^17) >> shift, exact in 128 bits and below 2^57.
    uint64_t places = exactPlaces();
    for (int32_t place = kExactPlaces; place >= 1; --place, places /= 10)
        if (place - 1 <= n_) out[n_ - place + 1] = uint8_t(places % 10);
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
    order_.resize(count);
    scratch_.resize(count);
    for (std::size_t k = 0; k < count; ++k) order_[k] = uint32_t(k);

    // A decimal radix sort over digit indexes 0..K is a stable sort by the number those digits
    // spell. When it fits 64 bits it is sorted 11 bits per pass (a short list by a plain stable sort); otherwise digit by digit.
    if (K <= kLargestPackedK) {
        keys_.resize(count);
        uint64_t largest = 0;
        for (std::size_t k = 0; k < count; ++k) largest = std::max(largest, keys_[k] = list[k].digitValue(K));
        if (count < 64) {
            std::stable_sort(order_.begin(), order_.end(),
                             [this](uint32_t a, uint32_t b) { return keys_[a] < keys_[b]; });
        } else {
            for (int shift = 0; shift < 64 && (largest >> shift) != 0; shift += 11) {
                std::size_t start[2049] = {};
                for (std::size_t k = 0; k < count; ++k) ++start[((keys_[k] >> shift) & 0x7FF) + 1];
                for (std::size_t d = 1; d < 2049; ++d) start[d] += start[d - 1];
                for (std::size_t k = 0; k < count; ++k) {
                    const uint32_t item = order_[k];
                    scratch_[start[(keys_[item] >> shift) & 0x7FF]++] = item;
                }
                order_.swap(scratch_);
            }
        }
    } else {
        const std::size_t width = std::size_t(K) + 1;
        digits_.assign(count * width, 0);
        for (std::size_t k = 0; k < count; ++k) list[k].digits(&digits_[k * width], K);
        for (std::size_t i = 0; i < width; ++i) {
            std::size_t start[11] = {};
            for (std::size_t k = 0; k < count; ++k) ++start[digits_[k * width + i] + 1];
            for (int d = 0; d < 10; ++d) start[d + 1] += start[d];
            for (std::size_t k = 0; k < count; ++k) {
                const uint32_t item = order_[k];
                scratch_[start[digits_[item * width + i]]++] = item;
            }
            order_.swap(scratch_);
        }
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
