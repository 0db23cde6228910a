#include "engine3d/shared/SharedMath.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine3d/shared/MathFaults.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

namespace kelvo {

namespace {

void reportOverflow(float base, float n) {
    reportMathFault({"Function SngRoot has failed because of an overflow error using base " + singleText(base) +
                         " to the " + singleText(n) + " power.",
                     platform::vbCritical, "Run-Time Error"});
}

// base^(count + 1) in extended precision. Up to a few dozen factors the product is formed one
// factor at a time, as the result has always been defined; beyond that squaring gives the
// same saturated result (overflow, 0 or +-1) in logarithmic time.
long double repeatedProduct(long double base, int64_t count) {
    constexpr int64_t kStepwiseLimit = 64;
    long double result = base;
    if (count <= kStepwiseLimit) {
        for (int64_t i = 0; i < count; ++i) result *= base;
        return result;
    }
    long double factor = base;
    for (int64_t e = count; e > 0; e >>= 1) {
        if (e & 1) result *= factor;
        factor *= factor;
    }
    return result;
}

}  // namespace

float SngRoot(float base, float n) {
    if (n == 0) return 1.0f;
    const double exponent = nearest(static_cast<double>(n) - 1.0);
    if (!(exponent >= std::numeric_limits<int32_t>::min() && exponent <= std::numeric_limits<int32_t>::max())) {
        reportOverflow(base, n);
        return 0;
    }
    const auto count = static_cast<int64_t>(exponent);
    if (count <= 0) return base;
    const long double product = repeatedProduct(base, count);
    if (std::fabs(product) > std::numeric_limits<float>::max()) {  // false for NaN, which passes on
        reportOverflow(base, n);
        return 0;
    }
    return static_cast<float>(product);
}

}  // namespace kelvo
