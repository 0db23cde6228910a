/*
 * Inverse trigonometric functions built on std::atan. Error 5 or 11 is raised where the formulas
 * fail.
 */
#include "modeler/core/Trigonometry.h"

#include <cmath>

#include "platform/Error.h"

namespace kelvo::modeler {

namespace {
constexpr double kArctanPi = 3.14159265;  // the angle function's own value of pi

double rootOfOneMinusSquare(float x, const char* source) {
    const double q = 1.0 - static_cast<double>(x) * x;
    if (q < 0) kelvo::raise(5, source, "Invalid procedure call or argument");
    // |x| = 1 raises error 11, so arcSin(1) and arcCos(1) fail instead of returning pi/2 and 0.
    if (q == 0) kelvo::raise(11, source, "Division by zero");
    return std::sqrt(q);
}
}  // namespace

float Arctan::arcTan2(float y, float x, bool addPi) {
    // For |x| below 0.01 the result is ±pi/2 whatever y is, and y = 0 gives +pi/2.
    if (std::fabs(x) >= 0.01f) {
        float a = static_cast<float>(std::atan(static_cast<double>(y) / x));
        if (addPi && x < 0) a = static_cast<float>(a + kArctanPi);
        return a;
    }
    return static_cast<float>(y >= 0 ? kArctanPi / 2 : -kArctanPi / 2);
}

float TrigFunctions::arcSin(float x) {
    return static_cast<float>(std::atan(x / rootOfOneMinusSquare(x, "TrigFunctions.arcSin")));
}

float TrigFunctions::arcCos(float x) {
    // 2 * atan(1) is pi/2, so x = 0.5 gives pi/2 - atan(0.577), about 1.047.
    return static_cast<float>(std::atan(-x / rootOfOneMinusSquare(x, "TrigFunctions.arcCos")) + 2 * std::atan(1.0));
}

}  // namespace kelvo::modeler
