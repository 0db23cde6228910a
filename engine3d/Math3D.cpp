/*
 * The renderer's row-vector matrix procedures. lookAtMatrix composes a translation of the target
 * to the origin, a turn about y, a tilt about x, a roll about z that brings up onto +y, and an
 * optional perspective. The spherical form first converts its eye position to Cartesian
 * coordinates. A few scalar helpers sit beside these: a quadrant-corrected arctangent, an
 * overflow-checked integer power, and arcsine and arccosine built from atan.
 */
#include "engine3d/Math3D.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine3d/shared/MathFaults.h"
#include "platform/Services.h"

namespace kelvo::engine {

namespace M3Ops {

void sphericalToCartesian(float r, float azimuth, float elevation, float& x, float& y, float& z) {
    const double ce = std::cos(double(elevation));
    x = float(double(r) * ce * std::cos(double(azimuth)));
    y = float(double(r) * std::sin(double(elevation)));
    z = float(double(r) * ce * std::sin(double(azimuth)));
}

void perspectiveMatrix(Matrix4& m, float d) {
    m = Matrix4::identity();
    // d = 0 leaves the identity, which is a parallel projection.
    if (d != 0) m(3, 4) = float(-1.0 / double(d));
}

void lookAtMatrix(Matrix4& m, int16_t projectionType, float eyeX, float eyeY, float eyeZ, float targetX,
                  float targetY, float targetZ, float upX, float upY, float upZ) {
    Matrix4 t;
    translationMatrix(t, -targetX, -targetY, -targetZ);
    const float dx = eyeX - targetX, dy = eyeY - targetY, dz = eyeZ - targetZ;
    // h is the eye's distance in the xz plane and D its full distance. For example, an eye at (0,
    // 5, 0) over the origin gives h = 0 and D = 5.
    const float h = float(std::sqrt(double(dx) * dx + double(dz) * dz));
    const float D = float(std::sqrt(double(dx) * dx + double(dy) * dy + double(dz) * dz));

    Matrix4 ry = Matrix4::identity();
    // With the eye straight above or below the target, h is 0, there is no heading to turn by, and
    // the y turn stays the identity.
    if (h != 0) {
        ry(1, 1) = float(double(dz) / h);
        ry(3, 3) = float(double(dz) / h);
        ry(3, 1) = float(-double(dx) / h);
        ry(1, 3) = float(double(dx) / h);
    }
    Matrix4 rx = Matrix4::identity();
    // For the (0, 5, 0) eye, the tilt maps y to z, so the eye lands at (0, 0, 5). An eye on the
    // target (D = 0) gets no tilt.
    if (D != 0) {
        rx(2, 2) = float(double(h) / D);
        rx(3, 3) = float(double(h) / D);
        rx(2, 3) = float(double(dy) / D);
        rx(3, 2) = float(-double(dy) / D);
    }
    // The up vector is sent through the two turns only, to find the roll still needed in the xy
    // plane. When up lies along the view direction, r = 0 and no roll is applied.
    float u[4] = {upX, upY, upZ, 1};
    transformPointAffine(u, ry, u);
    transformPointAffine(u, rx, u);
    const float r = float(std::sqrt(double(u[0]) * u[0] + double(u[1]) * u[1]));
    Matrix4 rz = Matrix4::identity();
    if (r != 0) {
        rz(1, 1) = float(double(u[1]) / r);
        rz(2, 2) = float(double(u[1]) / r);
        rz(1, 2) = float(double(u[0]) / r);
        rz(2, 1) = float(-double(u[0]) / r);
    }
    Matrix4 p;
    // The perspective distance is D only for projection type 1; any other type, or D = 0, gives
    // the identity.
    perspectiveMatrix(p, projectionType == 1 && D != 0 ? D : 0);

    Matrix4 a, b, c;
    multiplyMatrixAffine(a, t, ry);
    multiplyMatrixAffine(b, rx, rz);
    // The product is t, ry, rx, rz in that order, grouped as (t ry)(rx rz), which is the same by
    // associativity.
    multiplyMatrixAffine(c, a, b);
    // The full multiply keeps the perspective term in column 4, which the affine multiply would
    // drop.
    if (projectionType == 1)
        multiplyMatrix(m, c, p);
    else
        multiplyMatrixAffine(m, c, p);
}

void lookAtMatrixSpherical(Matrix4& m, int16_t projectionType, float r, float elevation, float azimuth,
                           float targetX, float targetY, float targetZ, float upX, float upY, float upZ) {
    float x, y, z;
    // The spherical point is passed straight as the eye, so r, elevation and azimuth are measured
    // from the origin, not from the target.
    sphericalToCartesian(r, azimuth, elevation, x, y, z);
    lookAtMatrix(m, projectionType, x, y, z, targetX, targetY, targetZ, upX, upY, upZ);
}

void rotationMatrixY(Matrix4& m, float angle) {
    m = Matrix4::identity();
    const float c = float(std::cos(double(angle))), s = float(std::sin(double(angle)));
    m(1, 1) = c;
    m(3, 3) = c;
    m(3, 1) = s;
    m(1, 3) = -s;
}

void multiplyMatrix(Matrix4& c, const Matrix4& a, const Matrix4& b) {
    // The sum goes into a local matrix first, so c may be a or b without overwriting inputs still
    // being read.
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = float(double(a.m[i][0]) * b.m[0][j] + double(a.m[i][1]) * b.m[1][j] +
                              double(a.m[i][2]) * b.m[2][j] + double(a.m[i][3]) * b.m[3][j]);
    c = r;
}

}  // namespace M3Ops

namespace Arctan {

double arcTan2(float y, float x) {
    constexpr double kPi = 3.14159265;
    // For example, x = -1 and y = 1 give atan(-1) + pi, about 2.356. With x = 0.005 and y = 1, the
    // result is pi/2 rather than atan(200), about 1.5658.
    if (std::fabs(x) >= 0.01f) {
        double result = std::atan(double(y) / double(x));
        if (x < 0) result += kPi;
        return result;
    }
    // Near x = 0 only the sign of y matters; y = 0 counts as positive and gives pi/2.
    return y >= 0 ? kPi / 2 : -kPi / 2;
}

}  // namespace Arctan

namespace RootMod {

int32_t LRoot(int32_t base, int32_t n) {
    // n = 0 gives 1 for every base, 0 included.
    if (n == 0) return 1;
    // Bases 0 and 1 are fixed points. Any n of 1 or less, negatives included, returns base
    // unchanged.
    if (base == 0 || base == 1 || n <= 1) return base;
    if (base == -1) return n % 2 == 0 ? 1 : -1;
    int64_t result = base;  // any other base overflows within 32 factors
    for (int32_t i = 1; i < n; ++i) {
        // For example, LRoot(2, 10) multiplies 9 more times to reach 1024. LRoot(2, 31) passes the
        // int32 maximum and reports instead, while LRoot(-2, 31) lands exactly on the minimum and
        // is returned.
        result *= base;
        if (result > std::numeric_limits<int32_t>::max() || result < std::numeric_limits<int32_t>::min()) {
            reportMathFault({"Function LRoot has failed because of an overflow error using base " +
                                 std::to_string(base) + " to the " + std::to_string(n) + " power.",
                             platform::vbCritical, "Run-Time Error"});
            return 0;
        }
    }
    return int32_t(result);
}

}  // namespace RootMod

namespace TrigFunctions {

// atan(x / sqrt(1 - x^2)) is arcsine for |x| < 1. At x = 1 the quotient is +infinity and atan
// gives pi/2.
double arcSin(float x) { return std::atan(double(x) / std::sqrt(1.0 - double(x) * x)); }
// 2 atan(1) is pi/2, so this computes pi/2 - arcsin(x); for example, x = 0 gives pi/2.
double arcCos(float x) { return std::atan(-double(x) / std::sqrt(1.0 - double(x) * x)) + 2 * std::atan(1.0); }

}  // namespace TrigFunctions

}  // namespace kelvo::engine
