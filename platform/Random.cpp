#include "platform/Random.h"

#include <algorithm>
#include <cmath>

#include "platform/Services.h"

namespace kelvo::platform {

int32_t randomLong(int32_t upper, int32_t lower) {
    const double span = double(int64_t(upper) - int64_t(lower) + 1);
    const double v = std::floor(span * double(Rnd()) + double(lower));
    // Rounding of a product just below the span must not step past the upper bound.
    return static_cast<int32_t>(std::clamp(v, double(std::min(lower, upper)), double(std::max(lower, upper))));
}

float randomSingle(float upper, float lower) { return (upper - lower + 1.0f) * Rnd() + lower; }

}  // namespace kelvo::platform
